#pragma once
// The arguments of the Animator's parameter operations in authored wiring:
//   {"target": "#hero:Animator", "call": "SetBool", "arg": {"parameter": "isFighting", "value":
//   true}}

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Codec.h"

namespace tarn {

// One record per value type; the names are those authored problems mention.
template <class T>
struct AnimatorParameterValue {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, int>);
  std::string parameter;
  T value{};

  static constexpr std::string_view kRecordName = std::is_same_v<T, bool>    ? "AnimatorBoolValue"
                                                  : std::is_same_v<T, float> ? "AnimatorFloatValue"
                                                                             : "AnimatorIntValue";
  static void DescribeRecord(RecordBuilder<AnimatorParameterValue>& r) {
    // An argument without either would set some parameter to some value nobody wrote.
    r.Field("parameter", &AnimatorParameterValue::parameter)
        .Required()
        .Field("value", &AnimatorParameterValue::value)
        .Required();
  }
};

using AnimatorBoolValue = AnimatorParameterValue<bool>;
using AnimatorFloatValue = AnimatorParameterValue<float>;
using AnimatorIntValue = AnimatorParameterValue<int>;

}  // namespace tarn
