#pragma once
// Joystick: an on-screen joystick. A finger (or the left mouse button) that goes down
// inside `area` takes it; until that finger lifts, the joystick's value is the finger's
// offset from where it went down divided by `radius`, clamped to length 1, and zero once
// it lifts or the joystick is disabled. Fingers that go down while it is taken, outside
// the area, or before it was enabled and active (HeardPressBegin), are not its own.
//
// The value is the input service's one joystick value, shared by every joystick: the
// joystick pushes a joystick event whenever its value changes, so, like any device, it
// counts from the next frame's sample. A scripted joystick record for that frame is fed
// after it and wins; the last joystick to change decides the shared value. The event is
// a derived one (Input::PushDerived): a recording holds the touches it came from, not it.

#include "platform/core/Connection.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace tarn {

struct GestureReport;

class Joystick final : public Component {
  TARN_KIND(Joystick, Component)

 public:
  /// Screen pixels, origin bottom-left (see Rect::Contains for its edges).
  Rect area{0.0f, 0.0f, 540.0f, 960.0f};
  /// Pixels of finger offset that give full deflection; 0 or less counts as 1 pixel.
  float radius = 100.0f;

  /// This joystick's own value (the shared one follows it a frame later).
  Vector2 Value() const { return value_; }
  /// Whether a finger holds it.
  bool Held() const { return held_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Follow(const GestureReport& report);
  void Set(Vector2 value);

  Connection reports_;
  bool held_ = false;
  int finger_ = 0;
  Vector2 start_;
  Vector2 value_;
};

}  // namespace tarn
