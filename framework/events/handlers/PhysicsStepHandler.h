#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace tarn {

/// Raises Action at every physics step, before the simulation advances (its FixedUpdate).
class PhysicsStepHandler final : public Component {
  TARN_KIND(PhysicsStepHandler, Component)

 public:
  Event<> Action;

 protected:
  void FixedUpdate() override;
};

}  // namespace tarn
