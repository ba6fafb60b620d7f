#pragma once

#include <cstdint>

namespace tarn {

// The game's shared random generator (PCG32, XSH-RR). Owned by the engine. Results depend only
// on the seed and the sequence of calls, never on the compiler or standard library, so seeded
// runs replay identically everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0);

  // Restarts the sequence; the same seed always yields the same sequence.
  void Seed(std::uint64_t seed);

  // Uniform whole number in [minInclusive, maxExclusive); returns minInclusive if
  // maxExclusive <= minInclusive. Unbiased for every span, including the full int range.
  int Range(int minInclusive, int maxExclusive);

  // Uniform in the closed range [minInclusive, maxInclusive] (24 bits of resolution); returns
  // minInclusive if maxInclusive <= minInclusive.
  float Range(float minInclusive, float maxInclusive);

  // Uniform in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
  float Value();

  // Next raw 32-bit output.
  std::uint32_t NextUInt();

 private:
  std::uint64_t state_ = 0;
};

}  // namespace tarn
