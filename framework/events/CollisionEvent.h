#pragma once

#include "platform/core/Event.h"
#include "platform/physics/Collision.h"

namespace tarn {

extern template class Event<Collision>;

/// Raised with the record of a contact.
class CollisionEvent : public Event<Collision> {
 public:
  using Event::Event;
};

}  // namespace tarn
