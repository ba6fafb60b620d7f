/*
 * Publishes the four animation speeds as fields under their member names, with no range check
 * attached here.
 */
#include "level/data/PlayerData.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(PlayerData) {
  kind.Field("idleStateSpeed", &PlayerData::idleStateSpeed)
      .Field("runStateSpeed", &PlayerData::runStateSpeed)
      .Field("meleeFightStateSpeed", &PlayerData::meleeFightStateSpeed)
      .Field("rangeFightStateSpeed", &PlayerData::rangeFightStateSpeed);
}

}  // namespace tarn
