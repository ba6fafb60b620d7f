/*
 * Defines the BaseSystem kind with an empty body, adding no fields or operations.
 */
#include "framework/systems/BaseSystem.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(BaseSystem) {}

}  // namespace tarn
