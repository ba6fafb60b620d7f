#pragma once
// AnimatorCondition: one test of a transition on a parameter:
// {"parameter": "Speed", "mode": "Greater", "threshold": 0.1}.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Codec.h"

namespace tarn {

/// If / IfNot test a bool or trigger; Greater / Less a float or int against the
/// threshold; Equals / NotEqual an int against the threshold (a whole number).
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
TARN_ENUM(AnimatorConditionMode, {"If", AnimatorConditionMode::If},
          {"IfNot", AnimatorConditionMode::IfNot}, {"Greater", AnimatorConditionMode::Greater},
          {"Less", AnimatorConditionMode::Less}, {"Equals", AnimatorConditionMode::Equals},
          {"NotEqual", AnimatorConditionMode::NotEqual});

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;

  /// What was refused as it was read (none for one built in code).
  RefusedFields refused;

  static constexpr std::string_view kRecordName = "AnimatorCondition";
  static void DescribeRecord(RecordBuilder<AnimatorCondition>& r);
};

}  // namespace tarn
