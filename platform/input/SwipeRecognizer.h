#pragma once
// SwipeRecognizer: raises swipe events for fingers of the gesture layer. A swipe is judged
// when its finger lifts (a canceled touch is never one): it is the movement from where the
// finger went down to where it lifted, at least minimumDistance long, made within
// maximumDuration. Its direction is one of four 90-degree sectors centred on the screen
// axes (up is +y); a movement exactly on a diagonal counts as up or down. Every finger
// is judged on its own, so two fingers lifting in one frame can make two swipes.

#include "platform/core/Event.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/math/Vector2.h"

namespace tarn {

/// The four swipe directions, numbered as authored wiring passes them.
enum class SwipeSector { Up = 0, Right = 1, Down = 2, Left = 3 };

class SwipeRecognizer final : public GestureRecognizer {
  TARN_KIND(SwipeRecognizer, GestureRecognizer)

 public:
  /// The sector of a movement (see above); a zero movement counts as Up.
  static SwipeSector SectorOf(Vector2 delta);

  /// A fraction of the screen's shorter side (0.1 of 1080 pixels is 108 pixels).
  float minimumDistance = 0.1f;
  /// Unscaled seconds from the finger going down to its lifting.
  float maximumDuration = 0.5f;
  /// The swipe's movement in pixels, raised before the direction's event (which a
  /// listener that switches the recognizer off stops).
  Event<Vector2> onSwipe;
  Event<> onSwipeUp;
  Event<> onSwipeRight;
  Event<> onSwipeDown;
  Event<> onSwipeLeft;

 protected:
  void Judge(const GestureFinger& finger) override;
};

}  // namespace tarn
