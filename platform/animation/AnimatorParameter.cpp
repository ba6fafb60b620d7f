/*
 * Reads and writes a parameter's default as raw JSON, names parameter types for messages and
 * hashes names to ids. Decoding checks only that the default is a finite number or a bool; whether
 * it suits the type is left to the graph's build, when both are known.
 */
#include "platform/animation/AnimatorParameter.h"

#include <cmath>

namespace tarn {

void Codec<ParameterDefault>::Decode(const Json& j, ParameterDefault& out, DecodeContext& ctx) {
  if (j.is_number() && !std::isfinite(j.get<double>()))
    return ctx.Problem("number " + j.dump() + " is not finite");
  if (!j.is_boolean() && !j.is_number())
    return ctx.Problem("expected a number or a bool, got " + DescribeJson(j));
  // Reached only by accepted values; a refused one leaves out untouched.
  out.value = j;
}

Json Codec<ParameterDefault>::Encode(const ParameterDefault& v) {
  return v.value;
}

const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

int HashAnimatorName(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    // The cast keeps bytes above 127 from being sign-extended, which would make ids depend on
    // whether char is signed.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void AnimatorParameter::DescribeRecord(RecordBuilder<AnimatorParameter>& r) {
  r.Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("default", &AnimatorParameter::defaultValue);
}

}  // namespace tarn
