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
  // Generation 0 is never handed out, so a default handle can never match a slot.
  if (++slot->generation == 0) slot->generation = 1;
  free_.push_back(slot);
}

}  // namespace tarn
