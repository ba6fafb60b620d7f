#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector2.h"

namespace tarn {

extern template class Event<Vector2>;

/// Raised with a screen position, a direction or an input axis pair.
class Vector2Event : public Event<Vector2> {
 public:
  using Event::Event;
};

}  // namespace tarn
