#pragma once

#include <cmath>

#include "platform/math/Mathf.h"

namespace tarn {

// 3D vector of floats in world units (metres) or directions.
// The world is left-handed: +x right, +y up, +z forward. Cross() uses the usual component
// formula, which in this frame gives Cross(Right(), Up()) == Forward().
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit-length copy; vectors shorter than kEpsilon yield Zero() rather than NaNs.
  Vector3 Normalized() const;

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // (a.y*b.z - a.z*b.y, a.z*b.x - a.x*b.z, a.x*b.y - a.y*b.x); see the handedness note above.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b);
  static float Distance(Vector3 a, Vector3 b);
  // Unsigned angle between a and b in degrees, [0, 180]; 0 if either is zero.
  static float Angle(Vector3 a, Vector3 b);
  // Component of v along onNormal (which need not be unit length); zero for a zero normal.
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // v with its component along planeNormal removed.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  // Component-wise product.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Interpolates a..b with t clamped to [0, 1].
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t);
  // Shortens v to maxLength if it is longer; a negative maxLength acts as 0.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  // Moves current in a straight line towards target by at most maxDistanceDelta, never
  // overshooting. A negative delta moves away from target.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);

  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 v) {
  return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(Vector3 v, float s) {
  return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, Vector3 v) {
  return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator/(Vector3 v, float s) {
  return {v.x / s, v.y / s, v.z / s};
}
// Exact comparison; use Approximately() for computed values.
constexpr bool operator==(Vector3 a, Vector3 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
  return !(a == b);
}

// True when every component differs by at most eps.
constexpr bool Approximately(Vector3 a, Vector3 b, float eps = kEpsilon) {
  return Abs(a.x - b.x) <= eps && Abs(a.y - b.y) <= eps && Abs(a.z - b.z) <= eps;
}

inline Vector3 Vector3::Normalized() const {
  const float mag = Magnitude();
  if (mag < kEpsilon) return Zero();
  return *this / mag;
}

constexpr Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Vector3::Distance(Vector3 a, Vector3 b) {
  return (a - b).Magnitude();
}

constexpr Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

inline Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  if (maxLength < 0.0f) maxLength = 0.0f;
  if (v.SqrMagnitude() <= maxLength * maxLength) return v;
  return v.Normalized() * maxLength;
}

}  // namespace tarn
