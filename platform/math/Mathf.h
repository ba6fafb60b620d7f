#pragma once

// Scalar helpers shared by the math value types. All angles are in degrees unless a name says
// otherwise.

namespace tarn {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Tolerance used for "effectively zero" lengths and for Approximately().
inline constexpr float kEpsilon = 1e-5f;

constexpr float Abs(float v) {
  return v < 0.0f ? -v : v;
}

// Clamps v into [lo, hi]; lo must not exceed hi.
constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}

// Interpolates a..b with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

// Interpolates or extrapolates a..b; t is not clamped.
constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

// True when a and b differ by at most kEpsilon, scaled up by the larger magnitude once that
// exceeds 1 so that large values compare relatively.
constexpr bool Approximately(float a, float b) {
  const float absA = Abs(a);
  const float absB = Abs(b);
  float scale = absA > absB ? absA : absB;
  if (scale < 1.0f) scale = 1.0f;
  return Abs(a - b) <= kEpsilon * scale;
}

// Steps current towards target by at most maxDelta without overshooting. A negative maxDelta
// moves away from target.
constexpr float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace tarn
