#pragma once
// GestureFixture: a scene on a 1080 by 1920 touch screen with helpers that move fingers
// and the mouse one frame at a time (each helper pushes its events and runs one frame).

#include <optional>

#include "platform/input/Gestures.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {

class GestureFixture : public SceneFixture {
 protected:
  GestureFixture() {
    engine.GetScreen() = {1080, 1920};
    engine.GetInput().SetTouchSupported(true);
  }

  void Touch(int finger, TouchPhase phase, Vector2 position) {
    TouchEvent e;
    e.finger = finger;
    e.phase = phase;
    e.position = position;
    engine.GetInput().Push(e);
  }
  void Down(int finger, Vector2 position) {
    Touch(finger, TouchPhase::Began, position);
    Step();
  }
  void Move(int finger, Vector2 position) {
    Touch(finger, TouchPhase::Moved, position);
    Step();
  }
  void Up(int finger, Vector2 position) {
    Touch(finger, TouchPhase::Ended, position);
    Step();
  }
  /// Goes down at `from`, moves evenly to `to` over `frames` frames, then lifts there.
  void Drag(int finger, Vector2 from, Vector2 to, int frames) {
    Down(finger, from);
    for (int i = 1; i <= frames; ++i)
      Move(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    Up(finger, to);
  }

  /// Pushes a mouse event (no frame is run).
  void Mouse(Vector2 position, std::optional<bool> down = std::nullopt) {
    MouseEvent e;
    e.position = position;
    if (down) {
      e.button = 0;
      e.down = *down;
    }
    engine.GetInput().Push(e);
  }
};

}  // namespace tarn::test
