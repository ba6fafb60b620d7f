/*
 * Plays a haptic pattern through the engine's haptics, either the authored one or one given by
 * name, and only while the component is active and enabled.
 */
#include "platform/haptics/HapticPlayer.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/core/QuotedText.h"
#include "platform/haptics/Haptics.h"

namespace tarn {

TARN_DEFINE_KIND(HapticPlayer) {
  kind.Menu("Haptics/Haptic Player")
      .Field("pattern", &HapticPlayer::pattern)
      .Op<&HapticPlayer::Play>("Play")
      .Op<&HapticPlayer::PlayPattern>("PlayPattern")
      .ChecksArg<&HapticPlayer::PatternProblem>();
}

// Empty for a known name; PlayPattern throws with the same text for an unknown one.
std::string HapticPlayer::PatternProblem(const std::string& name) {
  if (HapticPatternNamed(name)) return {};
  return "unknown haptic pattern " + Quoted(name) +
         " (patterns: " + Codec<HapticPattern>::MemberList() + ")";
}

void HapticPlayer::Play() {
  if (!IsActiveAndEnabled()) return;
  GetEngine().GetHaptics().Play(pattern);
}

void HapticPlayer::PlayPattern(const std::string& name) {
  const auto named = HapticPatternNamed(name);
  // Tested before the active state, so an unknown name throws even on a disabled component.
  if (!named) throw std::invalid_argument(PatternProblem(name));
  if (!IsActiveAndEnabled()) return;
  GetEngine().GetHaptics().Play(*named);
}

}  // namespace tarn
