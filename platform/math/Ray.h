#pragma once
// Ray: a half-line from an origin along a direction of length 1, in world units.

#include "platform/math/Vector3.h"

namespace tarn {

class Ray {
 public:
  Ray() = default;
  /// `direction` is normalised; a (near) zero direction stays zero.
  Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.Normalized()) {}

  Vector3 Origin() const { return origin_; }
  /// Length 1 unless the ray was made from a zero direction.
  Vector3 Direction() const { return direction_; }
  /// The point `distance` world units along the ray.
  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vector3 origin_;
  Vector3 direction_ = Vector3::Forward();
};

}  // namespace tarn
