/*
 * Registers the capsule's fields with a check each on radius, height and direction, and describes
 * its geometry as a ColliderShape.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(CapsuleCollider) {
  kind.Menu("Physics/Capsule Collider")
      .Field("center", &CapsuleCollider::centre)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction)
      .Check<&CapsuleCollider::RadiusProblem>("radius")
      .Check<&CapsuleCollider::HeightProblem>("height")
      .Check<&CapsuleCollider::DirectionProblem>("direction");
}

std::string CapsuleCollider::DirectionProblem() const {
  if (direction >= 0 && direction <= 2) return {};
  return "expected a direction of 0, 1 or 2 (along x, y or z), got " + std::to_string(direction);
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.type = ColliderShape::Type::Capsule;
  s.centre = centre;
  s.radius = radius;
  s.height = height;
  // Code can set direction to any int, so 7 or -1 becomes 1 (y) here and the shape's axis stays
  // within 0 to 2.
  s.axis = direction >= 0 && direction <= 2 ? direction : 1;
  return s;
}

}  // namespace tarn
