#pragma once

#include "platform/math/Mathf.h"

namespace tarn {

// Linear RGBA colour; each channel is nominally in [0, 1] but values outside are kept (e.g. for
// HDR). a is opacity: 1 opaque, 0 fully transparent.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // Transparent black.
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Per-channel interpolation, alpha included, with t clamped to [0, 1].
  static constexpr Color Lerp(Color from, Color to, float t) {
    t = Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }
};

// Exact comparison of all four channels.
constexpr bool operator==(Color x, Color y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color x, Color y) {
  return !(x == y);
}

}  // namespace tarn
