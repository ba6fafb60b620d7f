#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace tarn {

/// Raises Action every frame, after every component's update (its LateUpdate).
class AfterFrameHandler final : public Component {
  TARN_KIND(AfterFrameHandler, Component)

 public:
  Event<> Action;

 protected:
  void LateUpdate() override;
};

}  // namespace tarn
