/*
 * Passes trigger-enter callbacks on to onZoneEnter when the shared once-only rule allows it.
 */
#include "framework/events/handlers/OnZoneEnterHandler.h"

#include "framework/events/handlers/OnceOnly.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(OnZoneEnterHandler) {
  kind.Menu("Tarn/Core/Events/Handlers/Triggers/On Zone Enter Handler")
      .Header("Settings")
      .Field("triggerOnce", &OnZoneEnterHandler::triggerOnce)
      .Header("Events")
      .Field("onZoneEnter", &OnZoneEnterHandler::onZoneEnter);
}

void OnZoneEnterHandler::OnTriggerEnter(Collider& other) {
  // The event carries a pointer while the callback gets a reference, so listeners called from here
  // never receive null.
  if (RaiseOnceOnly(triggerOnce, hasZoneEnter_)) onZoneEnter.Invoke(&other);
}

}  // namespace tarn
