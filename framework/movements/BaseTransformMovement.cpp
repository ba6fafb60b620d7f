/*
 * Registers the Transform movement base as abstract, adding no fields itself.
 */
#include "framework/movements/BaseTransformMovement.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(BaseTransformMovement) {}

}  // namespace tarn
