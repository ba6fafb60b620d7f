/*
 * Forwards each LateUpdate call to Action, with no condition or state in between.
 */
#include "framework/events/handlers/AfterFrameHandler.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(AfterFrameHandler) {
  kind.Field("Action", &AfterFrameHandler::Action);
}

void AfterFrameHandler::LateUpdate() {
  Action.Invoke();
}

}  // namespace tarn
