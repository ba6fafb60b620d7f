#pragma once
// SphereCollider: a sphere around `centre`. A non-uniform scale makes it no ellipsoid:
// the radius takes the largest of the three scale factors.

#include "platform/core/RangeProblem.h"
#include "platform/physics/Collider.h"

namespace tarn {

class SphereCollider final : public Collider {
  TARN_KIND(SphereCollider, Collider)

 public:
  /// Local offset of the centre, world units before scale.
  Vector3 centre;
  /// World units before scale; authored at least 0.
  float radius = 0.5f;

  ColliderShape Shape() const override;

 private:
  std::string RadiusProblem() const { return BelowZeroProblem("radius", radius); }
};

}  // namespace tarn
