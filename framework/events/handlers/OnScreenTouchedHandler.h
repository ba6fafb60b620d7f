#pragma once

#include "framework/events/BaseHandler.h"
#include "framework/events/Vector2Event.h"

namespace tarn {

/// Every frame, for each touch (read through MouseToTouchInputWrapper, so a mouse
/// stands in for the finger without a touch screen), lowest index first: raises onTouch
/// for a touch that began and onTouchEnded for one that ended, each with the touch's
/// screen position in pixels. Moved, stationary and canceled touches raise nothing.
class OnScreenTouchedHandler final : public BaseHandler {
  TARN_KIND(OnScreenTouchedHandler, BaseHandler)

 public:
  Vector2Event onTouch;
  Vector2Event onTouchEnded;

 protected:
  void Update() override;
};

}  // namespace tarn
