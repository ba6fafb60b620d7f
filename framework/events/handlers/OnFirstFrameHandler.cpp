/*
 * Forwards Start to onFirstFrame; it keeps no record of having raised, so the single raise comes
 * from Start running once.
 */
#include "framework/events/handlers/OnFirstFrameHandler.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(OnFirstFrameHandler) {
  kind.Menu("Tarn/Core/Events/Handlers/Behaviours/On First Frame Handler")
      .Header("Events")
      .Field("onFirstFrame", &OnFirstFrameHandler::onFirstFrame);
}

void OnFirstFrameHandler::Start() {
  onFirstFrame.Invoke();
}

}  // namespace tarn
