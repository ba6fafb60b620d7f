/*
 * Builds a touch from the mouse on demand: the first read at a new game time samples the position,
 * derives a phase and stores the result, and later reads at that time return the stored touch.
 */
#include "framework/helpers/SimulateTouchWithMouse.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/time/Clock.h"

namespace tarn {

SimulateTouchWithMouse& SimulateTouchWithMouse::Instance(Engine& engine) {
  return engine.Global<SimulateTouchWithMouse>();
}

std::optional<Touch> SimulateTouchWithMouse::FakeTouch(const Clock& clock, const Input& input) {
  Update(clock, input);
  return fakeTouch_;
}

void SimulateTouchWithMouse::Update(const Clock& clock, const Input& input) {
  const double now = clock.Time();
  // Without this return, a second read in the same frame would measure a zero delta and turn Moved
  // into Stationary.
  if (now == lastUpdateTime_) return;
  lastUpdateTime_ = now;

  const Vector3 position = input.MousePosition();
  const Vector3 delta = position - prevMousePos_;
  prevMousePos_ = position;

  const std::optional<TouchPhase> phase = GetPhase(input, delta);
  // Clearing first makes an Ended touch disappear at the next evaluation that finds no phase.
  fakeTouch_.reset();
  if (phase) fakeTouch_ = CreateTouch(*phase, position, delta, clock.DeltaTime());
}

std::optional<TouchPhase> SimulateTouchWithMouse::GetPhase(const Input& input, Vector3 delta) {
  // Down comes first: a press and release seen together count as the press.
  if (input.GetMouseButtonDown(0)) return TouchPhase::Began;
  // A move of 0.05 pixels gives 0.0025, below 0.01, so Stationary; a move of 1 pixel gives 1, so
  // Moved.
  if (input.GetMouseButton(0))
    return delta.SqrMagnitude() < kStationarySqrDistance ? TouchPhase::Stationary
                                                         : TouchPhase::Moved;
  if (input.GetMouseButtonUp(0)) return TouchPhase::Ended;
  return std::nullopt;
}

Touch SimulateTouchWithMouse::CreateTouch(TouchPhase phase, Vector3 position, Vector3 delta,
                                          float deltaTime) {
  Touch touch;
  touch.fingerId = 0;
  touch.position = {position.x, position.y};
  touch.rawPosition = touch.position;
  touch.deltaPosition = {delta.x, delta.y};
  touch.deltaTime = deltaTime;
  touch.tapCount = 1;
  touch.phase = phase;
  touch.type = TouchType::Indirect;
  return touch;
}

}  // namespace tarn
