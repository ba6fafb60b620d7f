#pragma once
// RemapTable: original object -> its copy, for one instantiation. References that
// point into the copied hierarchy are redirected through it; others stay.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace tarn {

class RemapTable {
 public:
  void Add(const Object& original, Object& copy) {
    pairs_.emplace_back(&original, &copy);
    sorted_ = false;
  }
  /// The copy of `original`, or `original` itself when it was not copied.
  Object* Map(Object* original) const {
    if (original == nullptr) return nullptr;
    // A sorted vector: one allocation per instantiation instead of one per entry.
    if (!sorted_) {
      std::sort(pairs_.begin(), pairs_.end());
      sorted_ = true;
    }
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                               [](const auto& p, const Object* o) { return p.first < o; });
    return it != pairs_.end() && it->first == original ? it->second : original;
  }

 private:
  mutable std::vector<std::pair<const Object*, Object*>> pairs_;
  mutable bool sorted_ = true;
};

}  // namespace tarn
