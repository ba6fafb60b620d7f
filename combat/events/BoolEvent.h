#pragma once

#include "platform/core/Event.h"

namespace tarn {

extern template class Event<bool>;

/// Raised with a switch state.
class BoolEvent : public Event<bool> {
 public:
  using Event::Event;
};

}  // namespace tarn
