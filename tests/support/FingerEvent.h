#pragma once
// Finger: the touch event of one finger at a screen point (pixels), for tests that push
// touches into the input service.

#include "platform/input/InputEvent.h"

namespace tarn::test {

inline TouchEvent Finger(int finger, TouchPhase phase, float x, float y) {
  TouchEvent e;
  e.finger = finger;
  e.phase = phase;
  e.position = {x, y};
  return e;
}

}  // namespace tarn::test
