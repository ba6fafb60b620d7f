#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/Touch.h"

namespace tarn {

class Engine;

/// The framework's one way to read touches. On a device with a touch screen every call
/// passes to the engine's input service; without one, the left mouse button and the
/// mouse position make a single touch (SimulateTouchWithMouse), so touch-driven
/// components work with a mouse. Callers ask TouchCount first, then GetTouch for each
/// index below it; asking again for the same index in a frame gives the same touch.
class MouseToTouchInputWrapper {
 public:
  MouseToTouchInputWrapper() = delete;

  /// The touch screen's count; without one, 1 while the mouse makes a touch, else 0.
  static int TouchCount(Engine& engine);
  /// The touch screen's touch at `index`; without one, the mouse's touch whatever the
  /// index. Throws std::out_of_range where there is no such touch (an index outside the
  /// count on a touch screen, or no mouse touch).
  static Touch GetTouch(Engine& engine, int index);
  /// Every touch; empty (never missing) when there is none.
  static std::vector<Touch> Touches(Engine& engine);

  /// Named buttons and mouse buttons, passed to the input service on every device.
  static bool GetButton(Engine& engine, std::string_view buttonName);
  static bool GetButtonDown(Engine& engine, std::string_view buttonName);
  static bool GetButtonUp(Engine& engine, std::string_view buttonName);
  static bool GetMouseButton(Engine& engine, int button);
  static bool GetMouseButtonDown(Engine& engine, int button);
  static bool GetMouseButtonUp(Engine& engine, int button);

 private:
  static bool TouchSupported(Engine& engine);
  static std::optional<Touch> FakeTouch(Engine& engine);
};

}  // namespace tarn
