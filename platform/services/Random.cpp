#include "platform/services/Random.h"

#include <cmath>

namespace tarn {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// Fixed stream (sequence 54 of the reference generator), so outputs can be checked against
// published PCG32 values.
constexpr std::uint64_t kIncrement = (54ULL << 1u) | 1u;

}  // namespace

Random::Random(std::uint64_t seed) {
  Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
  // Reference seeding procedure, so a seed maps to the same stream as other PCG32 ports.
  state_ = 0;
  NextUInt();
  state_ += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // At most 2^32 - 1, so it fits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                               static_cast<std::int64_t>(minInclusive));
  // Draws below this would favour the low residues; 2^32 mod span of them are rejected.
  const std::uint32_t threshold = (0u - span) % span;
  std::uint32_t draw = NextUInt();
  while (draw < threshold) draw = NextUInt();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + (draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (!(maxInclusive > minInclusive)) return minInclusive;
  // Double keeps the span finite for any pair of floats; the explicit fma is rounded the same
  // on every platform, whereas a compiler may or may not fuse a plain multiply-add.
  const double span = static_cast<double>(maxInclusive) - static_cast<double>(minInclusive);
  const auto result = static_cast<float>(
      std::fma(span, static_cast<double>(Value()), static_cast<double>(minInclusive)));
  // Rounding to float may step just outside the range.
  if (result < minInclusive) return minInclusive;
  if (result > maxInclusive) return maxInclusive;
  return result;
}

float Random::Value() {
  // Division (unlike multiplying by a rounded reciprocal) maps the top draw to exactly 1.
  return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

}  // namespace tarn
