/*
 * Forwards each FixedUpdate call to Action, so listeners run inside the physics step callback.
 */
#include "framework/events/handlers/PhysicsStepHandler.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(PhysicsStepHandler) {
  kind.Field("Action", &PhysicsStepHandler::Action);
}

void PhysicsStepHandler::FixedUpdate() {
  Action.Invoke();
}

}  // namespace tarn
