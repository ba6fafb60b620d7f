#pragma once

#include "combat/enums/HitType.h"
#include "platform/core/Event.h"

namespace tarn {

extern template class Event<HitType>;

/// Raised with the kind of a hit; values outside the members pass unchanged.
class HitTypeEvent : public Event<HitType> {
 public:
  using Event::Event;
};

}  // namespace tarn
