#pragma once
// TapRecognizer: raises onTap for fingers of the gesture layer that go down and lift
// again almost in place. A tap is judged when its finger lifts (a canceled touch is never
// one): the finger never went farther than maximumMovement from where it went down, and
// lifted within maximumDuration. A press released between two frames is a tap. Every
// finger is judged on its own.

#include "platform/core/Event.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/math/Vector2.h"

namespace tarn {

class TapRecognizer final : public GestureRecognizer {
  TARN_KIND(TapRecognizer, GestureRecognizer)

 public:
  /// A fraction of the screen's shorter side (0.03 of 1080 pixels is 32.4 pixels).
  float maximumMovement = 0.03f;
  /// Unscaled seconds from the finger going down to its lifting.
  float maximumDuration = 0.3f;
  /// Where the finger lifted, in screen pixels.
  Event<Vector2> onTap;

 protected:
  void Judge(const GestureFinger& finger) override;
};

}  // namespace tarn
