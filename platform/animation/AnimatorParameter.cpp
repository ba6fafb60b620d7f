/*
 * Converts authored parameters from and to JSON and turns names into ids. A default is decoded
 * without regard to the parameter's type, so it is kept as a bool or a double, and AnimatorGraph
 * matches it to the type.
 */
#include "platform/animation/AnimatorParameter.h"

#include <cmath>

namespace tarn {

void Codec<ParameterDefault>::Decode(const Json& j, ParameterDefault& out, DecodeContext& ctx) {
  if (j.is_boolean()) {
    out = {true, true, j.get<bool>(), 0.0};
  } else if (j.is_number()) {
    const double v = j.get<double>();
    if (!std::isfinite(v)) return ctx.Problem("number " + j.dump() + " is not finite");
    out = {true, false, false, v};
  } else {
    ctx.Problem("expected a number or a bool, got " + DescribeJson(j));
  }
}

Json Codec<ParameterDefault>::Encode(const ParameterDefault& v) {
  if (!v.given) return nullptr;
  if (v.isBool) return v.flag;
  return v.number;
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

// 32-bit FNV-1a: the unsigned product wraps modulo 2^32, and the cast to int can make an id
// negative ("a" gives -468965076).
int HashAnimatorName(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    // Through uint8_t, a byte above 127 hashes the same whether char is signed or not.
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
