/*
 * Lets a turn pass unless paused, when one pending step is used up.
 */
#include "platform/debug/FrameControl.h"

namespace tarn {

void FrameControl::SetPaused(bool paused) {
  paused_ = paused;
  // Pausing again drops a pending step too.
  stepPending_ = false;
}

void FrameControl::Step() {
  if (paused_) stepPending_ = true;
}

bool FrameControl::TakeFrame() {
  if (!paused_) return true;
  const bool step = stepPending_;
  stepPending_ = false;
  return step;
}

}  // namespace tarn
