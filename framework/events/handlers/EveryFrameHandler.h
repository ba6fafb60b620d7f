#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace tarn {

/// Raises Actions every frame, at the frame's updates.
class EveryFrameHandler final : public Component {
  TARN_KIND(EveryFrameHandler, Component)

 public:
  Event<> Actions;

 protected:
  void Update() override;
};

}  // namespace tarn
