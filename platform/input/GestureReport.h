#pragma once
// GestureReport: what the gesture layer (Gestures) tells its listeners once per frame
// while at least one finger touches the screen. Positions and movements are screen
// pixels with the origin at the bottom-left corner; times are unscaled seconds.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace tarn {

/// One finger of a report: a touch, or the left mouse button where there is no touch
/// screen (finger id Gestures::kMouseFinger).
struct GestureFinger {
  int id = 0;
  /// Began in the frame it went down; Ended or Canceled in the last frame it is listed.
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  /// Movement since the previous frame; zero in the frame it went down.
  Vector2 delta;
  /// Where it went down.
  Vector2 startPosition;
  /// Seconds since it went down; 0 in that frame.
  float age = 0.0f;
  /// The largest distance from startPosition it has reached so far, in pixels.
  float farthest = 0.0f;
  /// The frame (Clock::FrameCount) it went down in; 0 when it was already down the first
  /// time the layer looked. For HeardPressBegin.
  uint64_t downFrame = 0;
};

struct GestureReport {
  /// In the order the fingers went down; never empty.
  std::vector<GestureFinger> fingers;
  /// The average of the fingers' deltas.
  Vector2 screenDelta;
};

/// Written to the trace when a bound event carries a report; never read from content.
template <>
struct Codec<GestureReport> : PlainCodec<GestureReport> {
  static std::string TypeName() { return "GestureReport"; }
  static Json Encode(const GestureReport& r) {
    Json fingers = Json::array();
    for (const GestureFinger& f : r.fingers)
      fingers.push_back({{"id", f.id},
                         {"position", Codec<Vector2>::Encode(f.position)},
                         {"delta", Codec<Vector2>::Encode(f.delta)},
                         {"start", Codec<Vector2>::Encode(f.startPosition)},
                         {"age", Codec<float>::Encode(f.age)}});
    return {{"fingers", fingers}, {"delta", Codec<Vector2>::Encode(r.screenDelta)}};
  }
};

}  // namespace tarn
