#pragma once

#include "framework/events/PointerEventData.h"
#include "platform/core/Event.h"

namespace tarn {

extern template class Event<PointerEventData>;

/// Raised with a pointer press, drag or release.
class PointerEvent : public Event<PointerEventData> {
 public:
  using Event::Event;
};

}  // namespace tarn
