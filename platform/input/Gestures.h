#pragma once
// Gestures: the engine's gesture layer. Once per frame, right after the input is sampled
// and the clicks are routed (PointerRouter), before any component's frame work, it makes
// a GestureReport of the fingers that touch the screen and raises it to its listeners;
// in a frame with no finger there is no report. The fingers are the touches, or, on a
// run without a touch screen, the left mouse button as finger kMouseFinger. A finger is listed from
// the frame it goes down to the frame it lifts (phase Ended or Canceled), so every press is
// reported at least once, even one pressed and released between two frames. A finger carries the
// frame it went down in, so that a listener can leave alone one that went down before it listened
// (HeardPressBegin); one already down when the layer was made counts as down before all.

#include <functional>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Event.h"
#include "platform/input/GestureReport.h"

namespace tarn {

class Engine;

class Gestures {
 public:
  static constexpr int kMouseFinger = 0;

  /// The engine's gesture layer; the first call hooks it to the input sample.
  static Gestures& Of(Engine& engine);

  /// Called with every report until the connection is dropped. A listener that throws
  /// does not stop the others; the failure is logged.
  [[nodiscard]] Connection AddListener(std::function<void(const GestureReport&)> listener) {
    return onReport_.AddListener(std::move(listener));
  }
  /// This frame's report, or null when no finger touches.
  const GestureReport* Current() const { return hasReport_ ? &report_ : nullptr; }

 private:
  struct Tracked {
    int id = 0;
    Vector2 start;
    double startTime = 0.0;
    float farthest = 0.0f;
    uint64_t downFrame = 0;
  };

  void Report();
  void AddFinger(int id, TouchPhase phase, Vector2 position, Vector2 delta);
  void AddMouseFinger();

  Engine* engine_ = nullptr;
  Event<GestureReport> onReport_;
  GestureReport report_;
  bool hasReport_ = false;
  std::vector<Tracked> tracked_;
  // Whether the mouse button is down as a finger.
  bool mouseDown_ = false;
  Vector2 mouseLast_;
};

}  // namespace tarn
