#pragma once
// Touch: one finger on the screen as the game sees it during one frame. Positions are
// screen pixels with the origin at the bottom-left corner; times are unscaled seconds.

#include <cstdint>

#include "platform/math/Vector2.h"

namespace tarn {

/// Where a touch is in its life during the current frame. A touch shows Ended or
/// Canceled in exactly one frame and is gone the frame after.
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// What makes the touch; the numbers are part of the input file's form.
enum class TouchType : uint8_t { Direct = 0, Indirect = 1, Stylus = 2 };

struct Touch {
  /// Stays the same for one finger from Began to Ended; not an index into the list.
  int fingerId = 0;
  Vector2 position;
  /// The position as the device reported it, before any adjustment to the screen.
  Vector2 rawPosition;
  /// Movement since the previous frame; zero in the frame the touch began.
  Vector2 deltaPosition;
  /// Seconds since the touch last changed (began or moved); 0 in the frame it began.
  float deltaTime = 0.0f;
  /// 1 for a single tap; one more for each quick tap at the same spot.
  int tapCount = 0;
  TouchPhase phase = TouchPhase::Began;
  TouchType type = TouchType::Direct;
  /// 1 is an average press; 0 where the device measures no pressure.
  float pressure = 0.0f;
  float maximumPossiblePressure = 0.0f;
  /// Pixels; 0 where the device measures none.
  float radius = 0.0f;
  float radiusVariance = 0.0f;
  /// Degrees of a stylus: altitude 0 (flat) to 90 (upright), azimuth 0 to 360.
  float altitudeAngle = 0.0f;
  float azimuthAngle = 0.0f;

  friend bool operator==(const Touch&, const Touch&) = default;
};

}  // namespace tarn
