#pragma once

#include "platform/core/Event.h"
#include "platform/physics/Collider.h"

namespace tarn {

extern template class Event<Collider*>;

/// Raised with the other collider of a trigger contact.
class ColliderEvent : public Event<Collider*> {
 public:
  using Event::Event;
};

}  // namespace tarn
