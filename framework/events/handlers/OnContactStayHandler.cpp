/*
 * Passes collision-stay callbacks on to onContactStay, filtered by the shared once-only rule.
 */
#include "framework/events/handlers/OnContactStayHandler.h"

#include "framework/events/handlers/OnceOnly.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(OnContactStayHandler) {
  kind.Menu("Tarn/Core/Events/Handlers/Collisions/On Contact Stay Handler")
      .Header("Settings")
      .Field("triggerOnce", &OnContactStayHandler::triggerOnce)
      .Header("Events")
      .Field("onContactStay", &OnContactStayHandler::onContactStay);
}

void OnContactStayHandler::OnCollisionStay(const Collision& other) {
  // With triggerOnce off, each stay callback raises, so one lasting contact can raise many times;
  // with it on, one raise is the limit.
  if (RaiseOnceOnly(triggerOnce, hasContactStay_)) onContactStay.Invoke(other);
}

}  // namespace tarn
