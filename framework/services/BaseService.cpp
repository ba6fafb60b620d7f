/*
 * Defines the BaseService kind with an empty body, adding no fields or operations.
 */
#include "framework/services/BaseService.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(BaseService) {}

}  // namespace tarn
