#pragma once

#include "combat/enums/SwipeDirection.h"
#include "platform/core/Event.h"

namespace tarn {

extern template class Event<SwipeDirection>;

/// Raised with a swipe's direction; values outside the members pass unchanged.
class SwipeDirectionEvent : public Event<SwipeDirection> {
 public:
  using Event::Event;
};

}  // namespace tarn
