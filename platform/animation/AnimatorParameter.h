#pragma once
// AnimatorParameter: a named value of an animator controller that transitions test and
// game code writes: {"name": "Speed", "type": "Float", "default": 0}.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Codec.h"

namespace tarn {

/// A trigger is a bool that a transition resets when it is taken on it.
enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };
TARN_ENUM(AnimatorParameterType, {"Float", AnimatorParameterType::Float},
          {"Int", AnimatorParameterType::Int}, {"Bool", AnimatorParameterType::Bool},
          {"Trigger", AnimatorParameterType::Trigger});

/// "float", "int", "bool" or "trigger", for messages.
const char* ParameterTypeName(AnimatorParameterType type);

/// An authored default: a number or a bool, checked against the parameter's type once
/// the whole controller is read (a number as the JSON it was, so that an int's is read
/// by the same rules as any int field).
struct ParameterDefault {
  /// The authored number or bool; null when not given.
  Json value;
};

template <>
struct Codec<ParameterDefault> : PlainCodec<ParameterDefault> {
  static std::string TypeName() { return "number or bool"; }
  static void Decode(const Json& j, ParameterDefault& out, DecodeContext& ctx);
  static Json Encode(const ParameterDefault& v);
};

/// The id of a parameter or state name (32-bit FNV-1a), the same in every run.
int HashAnimatorName(std::string_view name);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  /// 0 or false when not given.
  ParameterDefault defaultValue;

  /// What was refused as it was read (none for one built in code).
  RefusedFields refused;

  static constexpr std::string_view kRecordName = "AnimatorParameter";
  static void DescribeRecord(RecordBuilder<AnimatorParameter>& r);
};

}  // namespace tarn
