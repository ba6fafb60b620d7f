/*
 * Registers the sphere collider's authored centre and radius, with a below-zero check on the
 * radius, and copies both unscaled into the shape it reports.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(SphereCollider) {
  kind.Menu("Physics/Sphere Collider")
      .Field("center", &SphereCollider::centre)
      .Field("radius", &SphereCollider::radius)
      .Check<&SphereCollider::RadiusProblem>("radius");
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.type = ColliderShape::Type::Sphere;
  s.centre = centre;
  s.radius = radius;
  return s;
}

}  // namespace tarn
