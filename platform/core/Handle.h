#pragma once
// Handle<T>: a non-owning reference to an Object that reads as none once its
// target is destroyed. Checking one costs two loads and a compare.

#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

namespace tarn {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: none converts implicitly, as a pointer would
  Handle(T* target)          // NOLINT: taking a handle of a live object is implicit
      : slot_(target ? target->Slot() : nullptr), generation_(target ? target->Generation() : 0) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)  // NOLINT
      : slot_(other.RawSlot()), generation_(other.RawGeneration()) {}

  /// The target, or null when it was never set or has been destroyed.
  T* Get() const {
    return (slot_ != nullptr && slot_->generation == generation_) ? static_cast<T*>(slot_->target)
                                                                  : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// True when a target was assigned, even if it has been destroyed since.
  bool IsSet() const { return slot_ != nullptr; }
  void Reset() { *this = Handle(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

  HandleSlot* RawSlot() const { return slot_; }
  uint32_t RawGeneration() const { return generation_; }

 private:
  HandleSlot* slot_ = nullptr;
  uint32_t generation_ = 0;
};

}  // namespace tarn
