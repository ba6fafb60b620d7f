#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace tarn {

// Rotation stored as a quaternion (x, y, z = vector part, w = scalar part). Rotation functions
// expect and return unit quaternions; q and -q describe the same rotation.
// Angles are in degrees. In the left-handed world (+x right, +y up, +z forward) a positive angle
// about an axis turns clockwise when looking along the axis, e.g. AngleAxis(90, Up()) turns
// Forward() into Right().
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotation of angleDegrees about axis; a zero axis gives Identity().
  static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
  // Rotation applied as z (roll), then x (pitch), then y (yaw), in degrees; equals
  // AngleAxis(y, Up()) * AngleAxis(x, Right()) * AngleAxis(z, Forward()).
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  // Rotation whose +z axis points along forward and whose +y axis lies as close to up as
  // possible. A zero forward gives Identity(); an up parallel to forward is ignored and the
  // shortest rotation from Forward() is used instead.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Shortest rotation taking the direction of from onto the direction of to. For opposite
  // vectors some axis perpendicular to from is used; zero inputs give Identity().
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees, [0, 180], of the rotation taking a to b.
  static float Angle(Quaternion a, Quaternion b);
  // Inverse rotation; for unit quaternions this is the conjugate.
  static Quaternion Inverse(Quaternion q);
  // Spherical interpolation along the shorter arc with t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // As Slerp() but t is not clamped.
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear interpolation along the shorter arc with t clamped to [0, 1]; cheaper
  // than Slerp() but not constant speed.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  // Rotates from towards to by at most maxDegrees, without overshooting. A negative value
  // turns away from to, stopping once the two are 180 degrees apart.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  // Unit-length copy; a (near) zero quaternion yields Identity().
  Quaternion Normalized() const;
  // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) reproduces this
  // rotation. At x = 90 or 270 (gimbal lock) z is reported as 0 and y absorbs the roll.
  Vector3 EulerAngles() const;
};

// Composition: (a * b) rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by the unit quaternion q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  // v + 2w(u x v) + 2u x (u x v): fewer multiplies than q * v * q^-1.
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

// Exact comparison of components; q and -q compare unequal here, see Approximately().
constexpr bool operator==(Quaternion a, Quaternion b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
  return !(a == b);
}

// True when a and b are component-wise within eps of each other, or of each other's negation,
// i.e. when they describe (nearly) the same rotation.
constexpr bool Approximately(Quaternion a, Quaternion b, float eps = 1e-4f) {
  const bool same = Abs(a.x - b.x) <= eps && Abs(a.y - b.y) <= eps && Abs(a.z - b.z) <= eps &&
                    Abs(a.w - b.w) <= eps;
  const bool negated = Abs(a.x + b.x) <= eps && Abs(a.y + b.y) <= eps && Abs(a.z + b.z) <= eps &&
                       Abs(a.w + b.w) <= eps;
  return same || negated;
}

inline Quaternion Quaternion::Euler(Vector3 degrees) {
  return Euler(degrees.x, degrees.y, degrees.z);
}

}  // namespace tarn
