/*
 * Passes collision-enter callbacks on to onContactEnter, subject to the shared once-only rule.
 */
#include "framework/events/handlers/OnContactEnterHandler.h"

#include "framework/events/handlers/OnceOnly.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(OnContactEnterHandler) {
  kind.Menu("Tarn/Core/Events/Handlers/Collisions/On Contact Enter Handler")
      .Header("Settings")
      .Field("triggerOnce", &OnContactEnterHandler::triggerOnce)
      .Header("Events")
      .Field("onContactEnter", &OnContactEnterHandler::onContactEnter);
}

void OnContactEnterHandler::OnCollisionEnter(const Collision& other) {
  // The flag is set before Invoke, so with triggerOnce on, a contact reported while listeners run
  // cannot raise again.
  if (RaiseOnceOnly(triggerOnce, hasContactEnter_)) onContactEnter.Invoke(other);
}

}  // namespace tarn
