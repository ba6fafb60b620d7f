/*
 * Routes each touch read through one test: the input service answers when touch is supported, and
 * the simulated mouse touch answers otherwise. This class holds no state; the mouse touch is kept
 * by the engine's SimulateTouchWithMouse instance. Button reads skip the test and go straight to
 * the input service.
 */
#include "framework/helpers/MouseToTouchInputWrapper.h"

#include <stdexcept>
#include <string>

#include "framework/helpers/SimulateTouchWithMouse.h"
#include "platform/core/Engine.h"

namespace tarn {

bool MouseToTouchInputWrapper::TouchSupported(Engine& engine) {
  return engine.GetInput().TouchSupported();
}

// Count, fetch and list calls all come through here in the mouse case, and repeated calls at one
// game time return the same cached touch, so their answers agree.
std::optional<Touch> MouseToTouchInputWrapper::FakeTouch(Engine& engine) {
  return SimulateTouchWithMouse::Instance(engine).FakeTouch(engine.Time(), engine.GetInput());
}

int MouseToTouchInputWrapper::TouchCount(Engine& engine) {
  if (TouchSupported(engine)) return engine.GetInput().TouchCount();
  // Counting evaluates the mouse, so even a caller that reads only the count moves the simulated
  // touch forward.
  return FakeTouch(engine) ? 1 : 0;
}

Touch MouseToTouchInputWrapper::GetTouch(Engine& engine, int index) {
  if (TouchSupported(engine)) return engine.GetInput().GetTouch(index);
  if (std::optional<Touch> touch = FakeTouch(engine)) return *touch;
  // A caller that skipped TouchCount gets the same answer as on a touch screen.
  throw std::out_of_range("touch index " + std::to_string(index) +
                          " is not below the touch count 0");
}

std::vector<Touch> MouseToTouchInputWrapper::Touches(Engine& engine) {
  if (TouchSupported(engine)) return engine.GetInput().Touches();
  std::vector<Touch> touches;
  // The list holds at most this one touch, matching a count of 1 or 0.
  if (std::optional<Touch> touch = FakeTouch(engine)) touches.push_back(*touch);
  return touches;
}

bool MouseToTouchInputWrapper::GetButton(Engine& engine, std::string_view buttonName) {
  return engine.GetInput().GetButton(buttonName);
}
bool MouseToTouchInputWrapper::GetButtonDown(Engine& engine, std::string_view buttonName) {
  return engine.GetInput().GetButtonDown(buttonName);
}
bool MouseToTouchInputWrapper::GetButtonUp(Engine& engine, std::string_view buttonName) {
  return engine.GetInput().GetButtonUp(buttonName);
}
bool MouseToTouchInputWrapper::GetMouseButton(Engine& engine, int button) {
  return engine.GetInput().GetMouseButton(button);
}
bool MouseToTouchInputWrapper::GetMouseButtonDown(Engine& engine, int button) {
  return engine.GetInput().GetMouseButtonDown(button);
}
bool MouseToTouchInputWrapper::GetMouseButtonUp(Engine& engine, int button) {
  return engine.GetInput().GetMouseButtonUp(button);
}

}  // namespace tarn
