/*
 * Registers the Rigidbody movement base as abstract, adding no fields itself.
 */
#include "framework/movements/BaseRigidbodyMovement.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(BaseRigidbodyMovement) {}

}  // namespace tarn
