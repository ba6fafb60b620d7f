#pragma once

#include "framework/events/BaseHandler.h"
#include "platform/core/Event.h"

namespace tarn {

/// Raises onCreated once, when the engine creates the component (its Awake).
class OnCreatedHandler final : public BaseHandler {
  TARN_KIND(OnCreatedHandler, BaseHandler)

 public:
  Event<> onCreated;

 protected:
  void Awake() override;
};

}  // namespace tarn
