#pragma once
// InputEvent: what a device (a window backend, a scripted input file) hands the input
// service between two frames. Events are applied in the order pushed at the next sample.
// Every value is checked by whoever makes the event (the file reader checks what it
// reads); the service relies on finite numbers.

#include <cstdint>
#include <optional>
#include <variant>

#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace tarn {

/// A finger going down, moving, lifting or being canceled.
struct TouchEvent {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;  ///< Stationary is never sent: it is inferred
  Vector2 position;
  /// Empty: the same as position.
  std::optional<Vector2> rawPosition;
  TouchType type = TouchType::Direct;
  float pressure = 1.0f;
  float maximumPossiblePressure = 1.0f;
  float radius = 0.0f;
  float radiusVariance = 0.0f;
  float altitudeAngle = 90.0f;
  float azimuthAngle = 0.0f;
  friend bool operator==(const TouchEvent&, const TouchEvent&) = default;
};

/// The mouse moving and/or a button (0 left, 1 right, 2 middle) changing.
struct MouseEvent {
  std::optional<Vector2> position;  ///< pixels, origin bottom-left; empty: not moved
  std::optional<int> button;        ///< 0..2; empty: no button changes
  bool down = false;                ///< with a button: pressed (true) or released
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

/// A key, by its index in KeyNames, going down or up.
struct KeyEvent {
  int key = 0;
  bool down = false;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

/// The on-screen joystick's value, each axis in [-1, 1]; zero is released.
struct JoystickEvent {
  Vector2 value;
  friend bool operator==(const JoystickEvent&, const JoystickEvent&) = default;
};

using InputEvent = std::variant<TouchEvent, MouseEvent, KeyEvent, JoystickEvent>;

}  // namespace tarn
