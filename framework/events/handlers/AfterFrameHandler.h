#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace tarn {

/// Raises Action every frame in its LateUpdate: after every component's update, the due
/// routines and Invokes, and the animate stage.
class AfterFrameHandler final : public Component {
  TARN_KIND(AfterFrameHandler, Component)

 public:
  Event<> Action;

 protected:
  void LateUpdate() override;
};

}  // namespace tarn
