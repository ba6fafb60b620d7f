#pragma once

#include "platform/core/Event.h"

namespace tarn {

extern template class Event<float>;

/// Raised with an amount.
class FloatEvent : public Event<float> {
 public:
  using Event::Event;
};

}  // namespace tarn
