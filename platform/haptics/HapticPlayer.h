#pragma once
// HapticPlayer: lets authored wiring play haptics. Play() plays the authored pattern,
// PlayPattern(name) the pattern named; both go to the engine's player (Engine::GetHaptics)
// at once. A player that is disabled or on an inactive object plays nothing, as a sound
// source does (an unknown name is still refused).

#include <string>

#include "platform/haptics/HapticPattern.h"
#include "platform/scene/Component.h"

namespace tarn {

class HapticPlayer final : public Component {
  TARN_KIND(HapticPlayer, Component)

 public:
  /// The pattern Play() plays.
  HapticPattern pattern = HapticPattern::LightImpact;

  void Play();
  /// Throws "unknown haptic pattern \"NAME\" (patterns: ...)" for any other name; the
  /// engine logs that with the object and component named, and nothing is played.
  /// A name authored as a listener's constant argument is checked at load instead.
  void PlayPattern(const std::string& name);

 private:
  // What PlayPattern refuses, also asked of an authored constant name at load.
  static std::string PatternProblem(const std::string& name);
};

}  // namespace tarn
