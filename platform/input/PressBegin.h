#pragma once
// The rule for presses that began before their listener: a finger or mouse button that
// went down before a component became enabled and active is not that component's, from
// that press to its lift, however the component comes and goes meanwhile. Every consumer
// of presses (gesture recognizers, the joystick, the routing of clicks to their receivers,
// handlers that read touches) asks it, so that none acts on a gesture it saw only half of.

#include <cstdint>

#include "platform/scene/Component.h"

namespace tarn {

/// True when `listener` is enabled and active and has been since before the input of
/// frame `pressFrame` (Clock::FrameCount) was sampled, so it heard the press go down. A
/// press frame of 0 stands for a press that went down before anything looked.
inline bool HeardPressBegin(const Component& listener, uint64_t pressFrame) {
  return listener.IsActiveAndEnabled() && listener.LiveSince() < pressFrame;
}

}  // namespace tarn
