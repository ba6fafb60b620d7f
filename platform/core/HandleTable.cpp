#include "platform/core/HandleTable.h"

#include <cassert>

namespace tarn {

void HandleTable::Register(Object& object) {
  assert(object.slot_ == nullptr);
  HandleSlot* slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = &slots_.emplace_back();
  }
  slot->target = &object;
  object.slot_ = slot;
  object.generation_ = slot->generation;
}

void HandleTable::Release(Object& object) {
  HandleSlot* slot = object.slot_;
  if (slot == nullptr || slot->generation != object.generation_) return;
  slot->target = nullptr;
  if (slot->generation == kLastGeneration) {
    // Wrapping would bring back generations that stale handles still hold. 0 is never
    // handed out, so no handle matches a retired slot.
    slot->generation = 0;
    ++retired_;
    return;
  }
  ++slot->generation;
  free_.push_back(slot);
}

}  // namespace tarn
