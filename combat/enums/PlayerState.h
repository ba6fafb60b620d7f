#pragma once

#include "platform/core/EnumTraits.h"

namespace tarn {

/// What the player is doing; drives the animation speed and the input handling.
enum class PlayerState : int {
  Idle = 0,
  Run = 1,
  MeleeFight = 2,
  RangeFight = 3,
  Jump = 4,
  Die = 5,
};

TARN_ENUM(PlayerState, {"Idle", PlayerState::Idle}, {"Run", PlayerState::Run},
          {"MeleeFight", PlayerState::MeleeFight}, {"RangeFight", PlayerState::RangeFight},
          {"Jump", PlayerState::Jump}, {"Die", PlayerState::Die});

}  // namespace tarn
