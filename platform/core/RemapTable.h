#pragma once
// RemapTable: original object -> its copy, for one instantiation. References that
// point into the copied hierarchy are redirected through it; others stay.

#include <unordered_map>

#include "platform/core/Object.h"

namespace tarn {

class RemapTable {
 public:
  void Add(const Object& original, Object& copy) { map_[&original] = &copy; }
  /// The copy of `original`, or `original` itself when it was not copied.
  Object* Map(Object* original) const {
    if (original == nullptr) return nullptr;
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace tarn
