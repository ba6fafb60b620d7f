#pragma once

#include "framework/events/BaseHandler.h"
#include "platform/core/Event.h"

namespace tarn {

/// Raises onFirstFrame once, before the component's first frame (its Start).
class OnFirstFrameHandler final : public BaseHandler {
  TARN_KIND(OnFirstFrameHandler, BaseHandler)

 public:
  Event<> onFirstFrame;

 protected:
  void Start() override;
};

}  // namespace tarn
