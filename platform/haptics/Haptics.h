#pragma once
// Haptics: the platform's haptics player, owned by the engine (Engine::GetHaptics). Game
// code and HapticPlayer call Play; what a pattern feels like is the player's business.
// The engine starts with DesktopHaptics, which records every play; a phone build hands
// the engine its own player with Engine::SetHaptics before the first scene loads.

#include "platform/haptics/HapticPattern.h"

namespace tarn {

class Haptics {
 public:
  virtual ~Haptics();
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  /// Plays `pattern` once, now. Called on the main thread only; must not throw.
  virtual void Play(HapticPattern pattern) = 0;

 protected:
  Haptics() = default;
};

}  // namespace tarn
