#pragma once

#include <optional>

#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

namespace tarn {

class Clock;
class Engine;
class Input;

/// The one touch made from the left mouse button and the mouse position on a device
/// without a touch screen. One per engine, made on first use. The mouse is evaluated at
/// most once per distinct scaled game time, so every reader in a frame gets the same
/// touch, and nothing changes while the time scale is 0.
///
/// A press shows Began, then Moved or Stationary in each later evaluation while the
/// button is held, then Ended in the evaluation of the release, then no touch. Movement
/// is measured between evaluations, not between frames: frames in which nobody reads
/// the touch add to the next delta, and a press nobody read shows up without Began. A
/// press and release seen in one evaluation show Began only.
class SimulateTouchWithMouse {
 public:
  /// Squared pixels: a held button that moved less than this is Stationary.
  static constexpr float kStationarySqrDistance = 0.01f;

  /// The engine's single instance, made on first use.
  static SimulateTouchWithMouse& Instance(Engine& engine);

  /// Evaluates the mouse (unless `clock`'s game time equals that of the last evaluation)
  /// and returns the touch. Game time starts at 0, so a read at time 0 gives no touch.
  std::optional<Touch> FakeTouch(const Clock& clock, const Input& input);

 private:
  void Update(const Clock& clock, const Input& input);
  static std::optional<TouchPhase> GetPhase(const Input& input, Vector3 delta);
  static Touch CreateTouch(TouchPhase phase, Vector3 position, Vector3 delta, float deltaTime);

  // Seconds of scaled game time; double like the clock, so late frames stay distinct.
  double lastUpdateTime_ = 0.0;
  Vector3 prevMousePos_;  // pixels, at the last evaluation
  std::optional<Touch> fakeTouch_;
};

}  // namespace tarn
