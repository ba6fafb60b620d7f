/*
 * Converts JSON values into numbers, rotations, colours and layer masks, reporting what does not
 * fit through the decode context. The number helpers come first and the codecs build on them:
 * whole numbers pass through int64 before they are narrowed, and number lists go through a local
 * array before the result is stored. A refused int, quaternion or colour therefore leaves the
 * caller's value as it was. A layer mask list is more lenient and keeps its good entries.
 */
#include "platform/core/Codec.h"

#include <cmath>
#include <limits>

#include "platform/core/FloatText.h"
#include "platform/core/RangeProblem.h"

namespace tarn::detail {

// Expects an integer value; its callers test that first. nlohmann keeps non-negative literals as
// unsigned, so 9223372036854775808 arrives here intact and gives no value instead of wrapping to a
// negative.
std::optional<int64_t> Int64Of(const Json& j) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(v);
  }
  return j.get<int64_t>();
}

// Takes 5.0 as 5 and 1e3 as 1000. No value may mean a non-number, a fraction or a number too
// large, so callers that need to tell these apart must test for themselves.
std::optional<int64_t> WholeNumberOf(const Json& j) {
  if (j.is_number_integer()) return Int64Of(j);
  if (!j.is_number_float()) return std::nullopt;
  const double d = j.get<double>();
  // 2^63 is a double; every whole double below it in size converts exactly.
  constexpr double kLimit = 9223372036854775808.0;
  // The limits differ because int64 reaches -2^63 but stops one short of 2^63.
  if (std::floor(d) != d || d < -kLimit || d >= kLimit) return std::nullopt;
  return static_cast<int64_t>(d);
}

bool DecodeFloat(const Json& j, float& out, DecodeContext& ctx) {
  if (!j.is_number()) {
    ctx.Problem("expected a number, got " + DescribeJson(j));
    return false;
  }
  const double d = j.get<double>();
  // Tested before the cast, since converting a double beyond float's range is undefined. The
  // negated form refuses a NaN too.
  if (!(std::abs(d) < kFloatOverflow)) {
    ctx.Problem("number " + j.dump() + " does not fit a float");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// Accepts `minimum` to `n` elements and writes only as many as the list has, so the caller's
// presets stand for the rest. After a failure `out` may be partly written: pass a scratch array.
bool DecodeFloats(const Json& j, float* out, size_t n, size_t minimum, const char* what,
                  DecodeContext& ctx) {
  if (!j.is_array() || j.size() < minimum || j.size() > n) {
    ctx.Problem(std::string("expected ") + what + ", got " + DescribeJson(j));
    return false;
  }
  // Every element is read, so that each bad one is reported at its own path.
  bool read = true;
  for (size_t i = 0; i < j.size(); ++i) {
    PathSegment at(ctx, i);
    if (!j[i].is_number()) {
      ctx.Problem(std::string("expected ") + what + ": element " + std::to_string(i) + " is " +
                  DescribeJson(j[i]));
      read = false;
    } else if (!DecodeFloat(j[i], out[i], ctx)) {
      read = false;
    }
  }
  return read;
}

}  // namespace tarn::detail

namespace tarn {

void Codec<int>::Decode(const Json& j, int& out, DecodeContext& ctx) {
  auto outOfRange = [&] { ctx.Problem("number " + j.dump() + " is out of the range of an int"); };
  if (j.is_number()) {
    // Fractions are caught first to get their own message: 2.5 is no whole number, while
    // 3000000000 is whole but out of range.
    if (j.is_number_float() && std::floor(j.get<double>()) != j.get<double>())
      return ctx.Problem("expected a whole number, got " + j.dump());
    const auto v = detail::WholeNumberOf(j);
    if (!v || !detail::Fits<int>(*v)) return outOfRange();
    out = static_cast<int>(*v);
    return;
  }
  ctx.Problem("expected an int, got " + DescribeJson(j));
}

void Codec<Quaternion>::Decode(const Json& j, Quaternion& out, DecodeContext& ctx) {
  float v[4] = {0, 0, 0, 0};
  if (!detail::DecodeFloats(j, v, 4, 3, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]",
                            ctx))
    return;
  // The element count alone picks the form: three numbers are Euler degrees, four are a
  // quaternion.
  if (j.size() == 3) {
    out = Quaternion::Euler(Vector3{v[0], v[1], v[2]});
    return;
  }
  // In double: the squares of components that fit a float do not overflow there.
  double lengthSquared = 0;
  for (float c : v) lengthSquared += static_cast<double>(c) * c;
  // The limit is on the square, so lengths below 1e-6 are refused before the division. Other
  // lengths are scaled to 1: [0, 0, 0, 2] becomes [0, 0, 0, 1].
  if (lengthSquared < 1e-12) return ctx.Problem("a quaternion of length 0 is no rotation");
  const double length = std::sqrt(lengthSquared);
  out = Quaternion{static_cast<float>(v[0] / length), static_cast<float>(v[1] / length),
                   static_cast<float>(v[2] / length), static_cast<float>(v[3] / length)};
}

void Codec<Color>::Decode(const Json& j, Color& out, DecodeContext& ctx) {
  // Alpha starts at 1, so [r, g, b] is opaque.
  float v[4] = {0, 0, 0, 1};
  const bool read = detail::DecodeFloats(j, v, 4, 3, "[r, g, b] or [r, g, b, a]", ctx);
  // Only a wrong shape stops here. With [2, "x", 0] the text is already reported, and the loop
  // below still reports the 2; nothing is stored.
  if (!read && !(j.is_array() && j.size() >= 3 && j.size() <= 4)) return;
  // The numbers are judged beside an element that is none; one refused keeps its 0 here.
  bool inRange = read;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) continue;
    std::string problem = OutsideRangeProblem("colour component", v[i], 0.0f, 1.0f, "");
    if (problem.empty()) continue;
    PathSegment at(ctx, i);
    ctx.Problem(std::move(problem));
    inRange = false;
  }
  if (inRange) out = {v[0], v[1], v[2], v[3]};
}

// Writes the Euler form, which Decode recognises by its three elements.
Json Codec<Quaternion>::Encode(Quaternion q) {
  const Vector3 e = q.EulerAngles();
  return Codec<Vector3>::Encode(e);
}

// A bare number is the mask itself, but a number in a list is a layer: 5 sets bits 0 and 2, while
// [5] sets bit 5 and gives 32.
void Codec<LayerMask>::Decode(const Json& j, LayerMask& out, DecodeContext& ctx) {
  // Whole numbers written as floats (5.0, 1e3) count as an int field takes them.
  // An unsigned number with no int64 value is past 32 bits too.
  if (const auto whole = detail::WholeNumberOf(j);
      (whole && *whole >= 0) || j.is_number_unsigned()) {
    // No int64 value here means an unsigned number above the int64 range. Negative numbers and
    // fractions never enter this branch and end at the last message.
    if (!whole || *whole > 0xFFFFFFFFll)
      return ctx.Problem("a layer mask has 32 bits, got " + j.dump());
    out.value = static_cast<uint32_t>(*whole);
    return;
  }
  // A layer by number or by the name the content gives it; -1 after a problem.
  auto layerOf = [&ctx](const Json& item) -> int64_t {
    if (item.is_string()) {
      const int layer = ctx.LayerNamed(item.get<std::string>());
      if (layer < 0) ctx.Problem("unknown layer \"" + item.get<std::string>() + "\"");
      return layer;
    }
    const auto layer = detail::WholeNumberOf(item);
    if (!layer || *layer < 0 || *layer > 31) {
      ctx.Problem("expected a layer number from 0 to 31, got " + DescribeJson(item));
      return -1;
    }
    return *layer;
  };
  if (j.is_string()) {
    const int64_t layer = layerOf(j);
    if (layer >= 0) out.value = 1u << layer;
    return;
  }
  if (j.is_array()) {
    uint32_t mask = 0;
    for (size_t i = 0; i < j.size(); ++i) {
      PathSegment at(ctx, i);
      const int64_t layer = layerOf(j[i]);
      // Skipping -1 avoids a negative shift, and a refused item just adds no bit. [0, 5] gives 1 |
      // 32 = 33, repeats change nothing, and an empty list gives an empty mask.
      if (layer >= 0) mask |= 1u << layer;
    }
    out.value = mask;
    return;
  }
  ctx.Problem("expected a layer mask number or a list of layer numbers, got " + DescribeJson(j));
}

}  // namespace tarn
