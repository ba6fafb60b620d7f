#pragma once

#include "platform/core/Event.h"
#include "platform/scene/GameObject.h"

namespace tarn {

extern template class Event<GameObject*>;

/// Raised with a scene object (null when there is none).
class ObjectEvent : public Event<GameObject*> {
 public:
  using Event::Event;
};

}  // namespace tarn
