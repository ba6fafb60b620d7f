#pragma once

#include <cmath>

#include "platform/math/Mathf.h"

namespace tarn {

// 2D vector of floats; used for screen positions, UI coordinates and planar directions.
// x grows to the right, y grows upwards.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit-length copy; vectors shorter than kEpsilon yield Zero() rather than NaNs.
  Vector2 Normalized() const;

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  // Interpolates a..b with t clamped to [0, 1].
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t);
  // Shortens v to maxLength if it is longer; a negative maxLength acts as 0.
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);

  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 v) {
  return {-v.x, -v.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
  return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
  return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(Vector2 v, float s) {
  return {v.x / s, v.y / s};
}
// Exact comparison; use Approximately() for computed values.
constexpr bool operator==(Vector2 a, Vector2 b) {
  return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
  return !(a == b);
}

// True when every component differs by at most eps.
constexpr bool Approximately(Vector2 a, Vector2 b, float eps = kEpsilon) {
  return Abs(a.x - b.x) <= eps && Abs(a.y - b.y) <= eps;
}

inline Vector2 Vector2::Normalized() const {
  const float mag = Magnitude();
  if (mag < kEpsilon) return Zero();
  return *this / mag;
}

inline float Vector2::Distance(Vector2 a, Vector2 b) {
  return (a - b).Magnitude();
}

constexpr Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

inline Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  if (maxLength < 0.0f) maxLength = 0.0f;
  if (v.SqrMagnitude() <= maxLength * maxLength) return v;
  return v.Normalized() * maxLength;
}

}  // namespace tarn
