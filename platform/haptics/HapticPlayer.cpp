#include "platform/haptics/HapticPlayer.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/haptics/Haptics.h"

namespace tarn {

TARN_DEFINE_KIND(HapticPlayer) {
  kind.Menu("Haptics/Haptic Player")
      .Field("pattern", &HapticPlayer::pattern)
      .Op<&HapticPlayer::Play>("Play")
      .Op<&HapticPlayer::PlayPattern>("PlayPattern");
}

void HapticPlayer::Play() {
  if (!IsActiveAndEnabled()) return;
  GetEngine().GetHaptics().Play(pattern);
}

void HapticPlayer::PlayPattern(const std::string& name) {
  const auto named = HapticPatternNamed(name);
  if (!named)
    throw std::invalid_argument("unknown haptic pattern \"" + name +
                                "\" (patterns: " + Codec<HapticPattern>::MemberList() + ")");
  if (!IsActiveAndEnabled()) return;
  GetEngine().GetHaptics().Play(*named);
}

}  // namespace tarn
