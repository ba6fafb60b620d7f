#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace tarn {

extern template class Event<Vector3>;

/// Raised with a world position or direction.
class Vector3Event : public Event<Vector3> {
 public:
  using Event::Event;
};

}  // namespace tarn
