#include "platform/math/Vector3.h"

#include <cmath>

namespace tarn {

float Vector3::Angle(Vector3 a, Vector3 b) {
  // atan2 of |cross| and dot stays accurate near 0 and 180 degrees, where acos of the
  // normalised dot loses most of its precision; it also yields 0 for zero vectors.
  return std::atan2(Cross(a, b).Magnitude(), Dot(a, b)) * kRad2Deg;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqrMag = onNormal.SqrMagnitude();
  if (sqrMag < kEpsilon * kEpsilon) return Zero();
  return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  return v - Project(v, planeNormal);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float dist = toTarget.Magnitude();
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + toTarget * (maxDistanceDelta / dist);
}

}  // namespace tarn
