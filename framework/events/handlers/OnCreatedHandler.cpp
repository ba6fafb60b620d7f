/*
 * Forwards Awake to onCreated without a flag of its own; raising once depends on Awake being
 * called once.
 */
#include "framework/events/handlers/OnCreatedHandler.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(OnCreatedHandler) {
  kind.Menu("Tarn/Core/Events/Handlers/Behaviours/On Created Handler")
      .Header("Events")
      .Field("onCreated", &OnCreatedHandler::onCreated);
}

void OnCreatedHandler::Awake() {
  onCreated.Invoke();
}

}  // namespace tarn
