#pragma once
// HapticPattern: the named haptic patterns a phone's haptics plays. Authored data and the
// trace use the names ("rigid-impact", "medium-impact", ...).

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/EnumTraits.h"

namespace tarn {

enum class HapticPattern : uint8_t {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};
TARN_ENUM(HapticPattern, {"selection", HapticPattern::Selection},
          {"success", HapticPattern::Success}, {"warning", HapticPattern::Warning},
          {"failure", HapticPattern::Failure}, {"light-impact", HapticPattern::LightImpact},
          {"medium-impact", HapticPattern::MediumImpact},
          {"heavy-impact", HapticPattern::HeavyImpact},
          {"rigid-impact", HapticPattern::RigidImpact}, {"soft-impact", HapticPattern::SoftImpact});

/// The pattern called `name`, or nothing for a name that is none of the above.
inline std::optional<HapticPattern> HapticPatternNamed(std::string_view name) {
  return EnumFromName<HapticPattern>(name);
}

/// The name of `pattern` ("rigid-impact").
inline std::string_view HapticPatternName(HapticPattern pattern) {
  return EnumName(pattern).value_or("unknown");
}

}  // namespace tarn
