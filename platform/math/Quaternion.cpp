#include "platform/math/Quaternion.h"

#include <cmath>

namespace tarn {

namespace {

// Axis must already be unit length.
Quaternion FromUnitAxis(float angleDegrees, Vector3 axis) {
  const float half = angleDegrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  const auto result = static_cast<float>(wrapped);
  // A tiny negative input wraps to just below 360 and can round up to exactly 360.
  return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
  const Vector3 unit = axis.Normalized();
  if (unit == Vector3::Zero()) return Identity();
  return FromUnitAxis(angleDegrees, unit);
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  return FromUnitAxis(yDegrees, Vector3::Up()) * FromUnitAxis(xDegrees, Vector3::Right()) *
         FromUnitAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  const Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
  const Vector3 u = Vector3::Cross(f, r);

  // Rotation matrix with columns r, u, f, converted with the branch that keeps the square root
  // argument largest (Shepperd's method) to avoid cancellation.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 f = from.Normalized();
  const Vector3 t = to.Normalized();
  if (f == Vector3::Zero() || t == Vector3::Zero()) return Identity();
  const float d = Vector3::Dot(f, t);
  if (d < -1.0f + 1e-6f) {
    // The cross product vanishes for opposite vectors; any perpendicular axis gives a valid
    // half turn.
    Vector3 axis = Vector3::Cross(f, Vector3::Right());
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(f, Vector3::Up());
    axis = axis.Normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // (sin(a) * axis, 1 + cos(a)) is the half-angle quaternion scaled by 2cos(a/2).
  const Vector3 c = Vector3::Cross(f, t);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const Quaternion r = Inverse(a) * b;
  const float vec = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  // atan2 keeps small angles accurate, where acos of the dot product would round them to 0.
  return 2.0f * std::atan2(vec, Abs(r.w)) * kRad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float sqrNorm = Dot(q, q);
  if (sqrNorm < kEpsilon * kEpsilon) return Identity();
  return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  double ax = a.x, ay = a.y, az = a.z, aw = a.w;
  double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  double cosTheta = ax * bx + ay * by + az * bz + aw * bw;
  if (cosTheta < 0.0) {
    bx = -bx, by = -by, bz = -bz, bw = -bw;
    cosTheta = -cosTheta;
  }
  // sin(theta) from the part of b orthogonal to a; atan2 then stays accurate for tiny angles.
  const double ox = bx - ax * cosTheta, oy = by - ay * cosTheta, oz = bz - az * cosTheta,
               ow = bw - aw * cosTheta;
  const double sinTheta = std::sqrt(ox * ox + oy * oy + oz * oz + ow * ow);
  double wa = 1.0 - t;
  double wb = t;
  if (sinTheta > 1e-9) {
    const double theta = std::atan2(sinTheta, cosTheta);
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Quaternion{static_cast<float>(ax * wa + bx * wb), static_cast<float>(ay * wa + by * wb),
                    static_cast<float>(az * wa + bz * wb), static_cast<float>(aw * wa + bw * wb)}
      .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float ta = 1.0f - t;
  const float tb = t * sign;
  return Quaternion{a.x * ta + b.x * tb, a.y * ta + b.y * tb, a.z * ta + b.z * tb,
                    a.w * ta + b.w * tb}
      .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f || maxDegrees >= angle) return to;
  float t = maxDegrees / angle;
  // Extrapolating past this point would come back towards `to` the other way round.
  const float awayLimit = (angle - 180.0f) / angle;
  if (t < awayLimit) t = awayLimit;
  return SlerpUnclamped(from, to, t);
}

Quaternion Quaternion::Normalized() const {
  const float mag = std::sqrt(Dot(*this, *this));
  if (mag < kEpsilon) return Identity();
  return {x / mag, y / mag, z / mag, w / mag};
}

Vector3 Quaternion::EulerAngles() const {
  const Quaternion n = Normalized();
  const double qx = n.x, qy = n.y, qz = n.z, qw = n.w;
  // Rotation matrix entries for R = Ry * Rx * Rz:
  //   m12 = -sin(x), m10 = cos(x) sin(z), m11 = cos(x) cos(z).
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double cosX = std::sqrt(m10 * m10 + m11 * m11);
  const double xRad = std::atan2(-m12, cosX);
  // Near gimbal lock z is ill-conditioned; pin it to 0 and let y absorb the roll.
  const double zRad = cosX < 1e-5 ? 0.0 : std::atan2(m10, m11);

  // Take y from what remains after undoing z, r = q * Rz(-z) = Ry * Rx, so that any error in
  // z is compensated and Euler() reproduces q: there m00 = cos(y), m20 = -sin(y).
  const double hz = zRad * 0.5;
  const double cz = std::cos(hz), sz = -std::sin(hz);
  const double rx = qx * cz + qy * sz;
  const double ry = qy * cz - qx * sz;
  const double rz = qz * cz + qw * sz;
  const double rw = qw * cz - qz * sz;
  const double r00 = 1.0 - 2.0 * (ry * ry + rz * rz);
  const double r20 = 2.0 * (rx * rz - rw * ry);
  const double yRad = std::atan2(-r20, r00);

  constexpr double kToDeg = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(xRad * kToDeg), WrapDegrees(yRad * kToDeg), WrapDegrees(zRad * kToDeg)};
}

}  // namespace tarn
