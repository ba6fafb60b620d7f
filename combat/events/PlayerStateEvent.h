#pragma once

#include "combat/enums/PlayerState.h"
#include "platform/core/Event.h"

namespace tarn {

extern template class Event<PlayerState>;

/// Raised with the player's new state; values outside the members pass unchanged.
class PlayerStateEvent : public Event<PlayerState> {
 public:
  using Event::Event;
};

}  // namespace tarn
