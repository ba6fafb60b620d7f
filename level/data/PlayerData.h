#pragma once

#include "platform/core/DataAsset.h"

namespace tarn {

/// The player's animation speed per state (1 = authored speed).
class PlayerData final : public DataAsset {
  TARN_KIND(PlayerData, DataAsset)

 public:
  float idleStateSpeed = 1.0f;
  float runStateSpeed = 1.0f;
  float meleeFightStateSpeed = 1.0f;
  float rangeFightStateSpeed = 1.0f;
};

}  // namespace tarn
