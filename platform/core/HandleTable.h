#pragma once
// HandleTable: stable slots for every live Object. Slots are never moved (deque
// storage), so a handle is a slot address plus the generation it was taken at. A freed
// slot is reused with the next generation; one that has handed out its last generation
// is retired for good, so a stale handle can never match a later object.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Object.h"

namespace tarn {

class HandleTable {
 public:
  /// The last generation a slot hands out; releasing that object retires the slot.
  static constexpr uint32_t kLastGeneration = UINT32_MAX;

  HandleTable() = default;
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  /// Gives `object` a slot. Programmer error to register twice.
  void Register(Object& object);
  /// Ends the object's identity: every handle to it reads as none from now on.
  void Release(Object& object);
  /// Slots in use.
  size_t LiveCount() const { return slots_.size() - free_.size() - retired_; }

 private:
  std::deque<HandleSlot> slots_;
  std::vector<HandleSlot*> free_;
  size_t retired_ = 0;
};

}  // namespace tarn
