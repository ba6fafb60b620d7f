/*
 * Turns the click callback into an event, handing the pointer data on as received; with no
 * once-only setting, each click raises.
 */
#include "framework/events/handlers/OnObjectTouchedHandler.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(OnObjectTouchedHandler) {
  kind.Menu("Tarn/Core/Events/Handlers/Behaviours/On Object Touch Handler")
      .Header("Events")
      .Field("onObjectTouched", &OnObjectTouchedHandler::onObjectTouched);
}

void OnObjectTouchedHandler::OnPointerClick(const PointerEventData& data) {
  onObjectTouched.Invoke(data);
}

}  // namespace tarn
