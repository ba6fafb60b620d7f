/*
 * Passes collision-exit callbacks on to onContactExit when the shared once-only rule allows it.
 */
#include "framework/events/handlers/OnContactExitHandler.h"

#include "framework/events/handlers/OnceOnly.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(OnContactExitHandler) {
  kind.Menu("Tarn/Core/Events/Handlers/Collisions/On Contact Exit Handler")
      .Header("Settings")
      .Field("triggerOnce", &OnContactExitHandler::triggerOnce)
      .Header("Events")
      .Field("onContactExit", &OnContactExitHandler::onContactExit);
}

void OnContactExitHandler::OnCollisionExit(const Collision& other) {
  // Nothing here clears hasContactExit_, so with triggerOnce on, a later exit from a different
  // object is dropped too.
  if (RaiseOnceOnly(triggerOnce, hasContactExit_)) onContactExit.Invoke(other);
}

}  // namespace tarn
