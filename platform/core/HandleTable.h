#pragma once
// HandleTable: stable slots for every live Object. Slots are never moved (deque
// storage), so a handle is a slot address plus the generation it was taken at.

#include <deque>
#include <vector>

#include "platform/core/Object.h"

namespace tarn {

class HandleTable {
 public:
  HandleTable() = default;
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  /// Gives `object` a slot. Programmer error to register twice.
  void Register(Object& object);
  /// Ends the object's identity: every handle to it reads as none from now on.
  void Release(Object& object);
  /// Slots in use.
  size_t LiveCount() const { return slots_.size() - free_.size(); }

 private:
  std::deque<HandleSlot> slots_;
  std::vector<HandleSlot*> free_;
};

}  // namespace tarn
