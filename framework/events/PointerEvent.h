#pragma once

#include "platform/core/Event.h"
#include "platform/input/PointerEventData.h"

namespace tarn {

extern template class Event<PointerEventData>;

/// Raised with the pointer-event data of a click.
class PointerEvent : public Event<PointerEventData> {
 public:
  using Event::Event;
};

}  // namespace tarn
