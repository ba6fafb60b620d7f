#include "platform/core/Codec.h"

namespace tarn::detail {

bool DecodeFloats(const Json& j, float* out, size_t n, size_t minimum, const char* what,
                  DecodeContext& ctx) {
  if (!j.is_array() || j.size() < minimum || j.size() > n) {
    ctx.Problem(std::string("expected ") + what + ", got " + DescribeJson(j));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      ctx.Problem(std::string("expected ") + what + ": element " + std::to_string(i) + " is " +
                  DescribeJson(j[i]));
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace tarn::detail

namespace tarn {

void Codec<Quaternion>::Decode(const Json& j, Quaternion& out, DecodeContext& ctx) {
  float v[4] = {0, 0, 0, 0};
  if (!detail::DecodeFloats(j, v, 4, 3, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]",
                            ctx))
    return;
  if (j.size() == 3) {
    out = Quaternion::Euler(Vector3{v[0], v[1], v[2]});
    return;
  }
  const Quaternion q{v[0], v[1], v[2], v[3]};
  if (Quaternion::Dot(q, q) < 1e-12f) return ctx.Problem("a quaternion of length 0 is no rotation");
  out = q.Normalized();
}

Json Codec<Quaternion>::Encode(Quaternion q) {
  const Vector3 e = q.EulerAngles();
  return Json::array({e.x, e.y, e.z});
}

void Codec<LayerMask>::Decode(const Json& j, LayerMask& out, DecodeContext& ctx) {
  if (j.is_number_unsigned() || (j.is_number_integer() && j.get<int64_t>() >= 0)) {
    const auto v = j.get<uint64_t>();
    if (v > 0xFFFFFFFFull) return ctx.Problem("a layer mask has 32 bits, got " + j.dump());
    out.value = static_cast<uint32_t>(v);
    return;
  }
  if (j.is_array()) {
    uint32_t mask = 0;
    for (size_t i = 0; i < j.size(); ++i) {
      PathSegment at(ctx, i);
      if (!j[i].is_number_integer() || j[i].get<int64_t>() < 0 || j[i].get<int64_t>() > 31) {
        ctx.Problem("expected a layer number from 0 to 31, got " + DescribeJson(j[i]));
        continue;
      }
      mask |= 1u << j[i].get<int>();
    }
    out.value = mask;
    return;
  }
  ctx.Problem("expected a layer mask number or a list of layer numbers, got " + DescribeJson(j));
}

}  // namespace tarn
