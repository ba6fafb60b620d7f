#pragma once

#include "platform/core/EnumTraits.h"

namespace tarn {

/// The attack that landed a hit; the fatalities end a fight.
enum class HitType : int {
  LEFT_PUNCH = 0,
  RIGHT_PUNCH = 1,
  RIGHT_KICK = 2,
  FATALITY1 = 3,
  FATALITY2 = 4,
  FATALITY3 = 5,
};

TARN_ENUM(HitType, {"LEFT_PUNCH", HitType::LEFT_PUNCH}, {"RIGHT_PUNCH", HitType::RIGHT_PUNCH},
          {"RIGHT_KICK", HitType::RIGHT_KICK}, {"FATALITY1", HitType::FATALITY1},
          {"FATALITY2", HitType::FATALITY2}, {"FATALITY3", HitType::FATALITY3});

}  // namespace tarn
