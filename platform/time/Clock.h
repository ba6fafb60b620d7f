#pragma once
// Clock: the frame clock. Times are seconds; "scaled" ones are multiplied by the time
// scale, so a scale of 0 holds the game (no scaled time passes, no physics steps).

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
  /// Negative scales are clamped to 0.
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  /// Physics step in scaled seconds (0.02 unless changed); must stay positive.
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) {
    if (step > 0.0f) fixedDeltaTime_ = step;
  }
  /// Frames begun since start; the first frame is frame 1.
  uint64_t FrameCount() const { return frameCount_; }

  /// Starts a frame of `unscaledDelta` seconds (negative counts as 0).
  void BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDelta;
    accumulator_ += deltaTime_;
  }
  /// True (and consumes one step) while the accumulated scaled time holds a step.
  bool TakeFixedStep() {
    if (accumulator_ + 1e-9 < fixedDeltaTime_) return false;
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
  uint64_t frameCount_ = 0;
};

}  // namespace tarn
