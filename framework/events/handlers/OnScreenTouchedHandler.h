#pragma once

#include <vector>

#include "framework/events/BaseHandler.h"
#include "framework/events/Vector2Event.h"

namespace tarn {

/// Every frame, for each touch (read through MouseToTouchInputWrapper, so a mouse
/// stands in for the finger without a touch screen), lowest index first: raises onTouch
/// for a touch that began and onTouchEnded for one that ended, each with the touch's
/// screen position in pixels. Moved, stationary and canceled touches raise nothing.
/// Only its own touches count: those that began while it was enabled and active
/// (HeardPressBegin), so the end of one it did not see begin raises nothing. A listener
/// that switches it off stops the rest of that frame's raises.
class OnScreenTouchedHandler final : public BaseHandler {
  TARN_KIND(OnScreenTouchedHandler, BaseHandler)

 public:
  Vector2Event onTouch;
  Vector2Event onTouchEnded;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  // Fingers whose onTouch it raised and that have not ended since.
  std::vector<int> own_;
};

}  // namespace tarn
