#pragma once
// Clock: the frame clock. Times are seconds; "scaled" ones are multiplied by the time
// scale, so a scale of 0 holds the game (no scaled time passes, no physics steps).
// Every value that comes in is checked here, so that a frame always ends: deltas are
// finite and not negative, the scale lies in [0, kMaxTimeScale], the physics step is
// at least kMinFixedDeltaTime, and one frame takes at most MaxFixedSteps() steps.

#include <cmath>
#include <cstdint>

namespace tarn {

class Clock {
 public:
  /// Scaled duration of the current frame.
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Scaled time since start, at the beginning of the current frame.
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  /// Scaled time since the current scene was loaded.
  double TimeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  float TimeScale() const { return timeScale_; }
  static constexpr float kMaxTimeScale = 100.0f;
  /// Clamped to [0, kMaxTimeScale]; NaN is ignored.
  void SetTimeScale(float scale) {
    if (std::isnan(scale)) return;
    timeScale_ = scale < 0.0f ? 0.0f : (scale > kMaxTimeScale ? kMaxTimeScale : scale);
  }
  /// Physics step in scaled seconds (0.02 unless changed).
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  static constexpr float kMinFixedDeltaTime = 0.0001f;
  /// Ignored unless finite and at least kMinFixedDeltaTime.
  void SetFixedDeltaTime(float step) {
    if (std::isfinite(step) && step >= kMinFixedDeltaTime) fixedDeltaTime_ = step;
  }
  /// The most physics steps one frame takes (50 unless changed: a whole second of
  /// steps of 0.02 s). The scaled time a long frame holds beyond them is dropped from
  /// the physics, not from the clock, so a slow frame cannot make the next one slower.
  int MaxFixedSteps() const { return maxFixedSteps_; }
  /// Ignored unless at least 1.
  void SetMaxFixedSteps(int steps) {
    if (steps >= 1) maxFixedSteps_ = steps;
  }
  /// Frames begun since start; the first frame is frame 1.
  uint64_t FrameCount() const { return frameCount_; }

  /// Starts a frame of `unscaledDelta` seconds. False when the delta was negative, NaN
  /// or infinite; the frame then lasts 0 seconds.
  bool BeginFrame(float unscaledDelta) {
    const bool usable = std::isfinite(unscaledDelta) && unscaledDelta >= 0.0f;
    if (!usable) unscaledDelta = 0.0f;
    ++frameCount_;
    stepsThisFrame_ = 0;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDelta;
    accumulator_ += deltaTime_;
    return usable;
  }
  /// True (and consumes one step) while the accumulated scaled time holds a step and
  /// the frame has steps left.
  bool TakeFixedStep() {
    if (accumulator_ + 1e-9 < fixedDeltaTime_) return false;
    if (stepsThisFrame_ >= maxFixedSteps_) {
      accumulator_ = std::fmod(accumulator_, static_cast<double>(fixedDeltaTime_));
      return false;
    }
    ++stepsThisFrame_;
    accumulator_ -= fixedDeltaTime_;
    return true;
  }
  void MarkLevelLoaded() { levelLoadTime_ = time_; }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double levelLoadTime_ = 0.0;
  double accumulator_ = 0.0;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  int maxFixedSteps_ = 50;
  int stepsThisFrame_ = 0;
  uint64_t frameCount_ = 0;
};

}  // namespace tarn
