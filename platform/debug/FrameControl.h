#pragma once
// FrameControl: the debug panel's pause and one-frame step. The run loop asks TakeFrame once
// per turn; while paused no engine frame runs at all, so nothing of the game's time moves:
// the frame count, the scaled and the unscaled time, physics steps, routines and input
// sampling all hold, and the game cannot tell a pause from a slow machine's long frame
// except that no frame was missed (the first frame after it is an ordinary one, not a leap).
// The window keeps showing the last frame. A step runs exactly one ordinary frame. Closing
// the debug panel ends a pause. The time scale is the game's own (Clock::SetTimeScale): the
// debug panel sets it like any caller, and a pause does not touch it.

namespace tarn {

class FrameControl {
 public:
  bool Paused() const { return paused_; }
  /// Unpausing drops a step asked for while paused.
  void SetPaused(bool paused);
  /// While paused: the next TakeFrame answers true once. Ignored while running.
  void Step();
  /// Whether the engine runs a frame in this turn of the run loop.
  bool TakeFrame();

 private:
  bool paused_ = false;
  bool stepPending_ = false;
};

}  // namespace tarn
