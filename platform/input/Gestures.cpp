#include "platform/input/Gestures.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/PointerRouter.h"

namespace tarn {

Gestures& Gestures::Of(Engine& engine) {
  auto& gestures = engine.Global<Gestures>();
  if (gestures.engine_ == nullptr) {
    gestures.engine_ = &engine;
    // Clicks are routed first, whichever of the two a scene made first, so that the click
    // of a release always comes before its tap or swipe.
    PointerRouter::Of(engine);
    // The layer lives as long as the engine's globals, which outlive its input's hooks.
    engine.GetInput().AddSampleHook([&gestures] { gestures.Report(); });
  }
  return gestures;
}

void Gestures::AddFinger(int id, TouchPhase phase, Vector2 position, Vector2 delta) {
  const double now = engine_->Time().UnscaledTime();
  auto it =
      std::find_if(tracked_.begin(), tracked_.end(), [id](const Tracked& t) { return t.id == id; });
  // A finger already down when the layer was made starts where it is first seen.
  if (phase == TouchPhase::Began || it == tracked_.end()) {
    if (it != tracked_.end()) tracked_.erase(it);
    const uint64_t downFrame = phase == TouchPhase::Began ? engine_->Time().FrameCount() : 0;
    tracked_.push_back({id, position, now, 0.0f, downFrame});
    it = tracked_.end() - 1;
  }
  it->farthest = std::max(it->farthest, Vector2::Distance(position, it->start));
  report_.fingers.push_back({id, phase, position, delta, it->start,
                             static_cast<float>(now - it->startTime), it->farthest, it->downFrame});
}

void Gestures::AddMouseFinger() {
  const Input& input = engine_->GetInput();
  const Vector2 position{input.MousePosition().x, input.MousePosition().y};
  const bool held = input.GetMouseButton(0);
  if (mouseDown_) {
    const bool lifted = input.GetMouseButtonUp(0);
    AddFinger(kMouseFinger, lifted ? TouchPhase::Ended : TouchPhase::Moved, position,
              position - mouseLast_);
    if (lifted) mouseDown_ = false;
  } else if (input.GetMouseButtonDown(0)) {
    // A press released before this frame is one report that begins and ends at once.
    AddFinger(kMouseFinger, TouchPhase::Began, position, {});
    if (!held) report_.fingers.back().phase = TouchPhase::Ended;
    mouseDown_ = held;
  }
  if (!report_.fingers.empty() && report_.fingers.back().phase == TouchPhase::Moved &&
      report_.fingers.back().delta == Vector2::Zero())
    report_.fingers.back().phase = TouchPhase::Stationary;
  mouseLast_ = position;
}

void Gestures::Report() {
  report_.fingers.clear();
  const Input& input = engine_->GetInput();
  if (input.TouchSupported()) {
    for (const Touch& t : input.Touches())
      AddFinger(t.fingerId, t.phase, t.position, t.deltaPosition);
  } else {
    AddMouseFinger();
  }
  // Runs after the fingers are gathered, so a lifted finger is still reported with its start and
  // age. Fingers that vanish without a lift are dropped too.
  std::erase_if(tracked_, [this](const Tracked& t) {
    return std::none_of(
        report_.fingers.begin(), report_.fingers.end(), [&t](const GestureFinger& f) {
          return f.id == t.id && f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled;
        });
  });
  hasReport_ = !report_.fingers.empty();
  if (!hasReport_) return;
  Vector2 sum;
  for (const GestureFinger& f : report_.fingers) sum += f.delta;
  // Two fingers moving (4, 0) and (0, 2) give (2, 1). The return above rules out a division by
  // zero.
  report_.screenDelta = sum / static_cast<float>(report_.fingers.size());
  // Nothing thrown may leave this hook, or it would end Input::Sample before its remaining hooks
  // run.
  try {
    onReport_.Invoke(report_);
  } catch (const std::exception& e) {
    engine_->GetLog().Error(std::string("A gesture listener failed: ") + e.what());
  } catch (...) {
    engine_->GetLog().Error("A gesture listener failed");
  }
}

}  // namespace tarn
