#pragma once

#include "platform/core/EnumTraits.h"

namespace tarn {

/// Direction of a swipe on the screen.
enum class SwipeDirection : int {
  Up = 0,
  Right = 1,
  Down = 2,
  Left = 3,
};

TARN_ENUM(SwipeDirection, {"Up", SwipeDirection::Up}, {"Right", SwipeDirection::Right},
          {"Down", SwipeDirection::Down}, {"Left", SwipeDirection::Left});

}  // namespace tarn
