#pragma once
// The arguments of the Animator's parameter operations in authored wiring:
//   {"target": "#hero:Animator", "call": "SetBool", "arg": {"parameter": "isFighting", "value":
//   true}}

#include <string>
#include <string_view>

#include "platform/core/Codec.h"

namespace tarn {

struct AnimatorBoolValue {
  std::string parameter;
  bool value = false;

  static constexpr std::string_view kRecordName = "AnimatorBoolValue";
  static void DescribeRecord(RecordBuilder<AnimatorBoolValue>& r) {
    r.Field("parameter", &AnimatorBoolValue::parameter).Field("value", &AnimatorBoolValue::value);
  }
};

struct AnimatorFloatValue {
  std::string parameter;
  float value = 0.0f;

  static constexpr std::string_view kRecordName = "AnimatorFloatValue";
  static void DescribeRecord(RecordBuilder<AnimatorFloatValue>& r) {
    r.Field("parameter", &AnimatorFloatValue::parameter).Field("value", &AnimatorFloatValue::value);
  }
};

struct AnimatorIntValue {
  std::string parameter;
  int value = 0;

  static constexpr std::string_view kRecordName = "AnimatorIntValue";
  static void DescribeRecord(RecordBuilder<AnimatorIntValue>& r) {
    r.Field("parameter", &AnimatorIntValue::parameter).Field("value", &AnimatorIntValue::value);
  }
};

}  // namespace tarn
