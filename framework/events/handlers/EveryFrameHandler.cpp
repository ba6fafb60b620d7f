/*
 * Forwards each Update call to Actions, keeping no state from frame to frame.
 */
#include "framework/events/handlers/EveryFrameHandler.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(EveryFrameHandler) {
  kind.Field("Actions", &EveryFrameHandler::Actions);
}

void EveryFrameHandler::Update() {
  Actions.Invoke();
}

}  // namespace tarn
