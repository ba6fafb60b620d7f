#pragma once
// CapsuleCollider: a cylinder with half-sphere caps along one local axis. The radius
// takes the larger scale factor of the two other axes, the height the axis' own.

#include "platform/core/RangeProblem.h"
#include "platform/physics/Collider.h"

namespace tarn {

class CapsuleCollider final : public Collider {
  TARN_KIND(CapsuleCollider, Collider)

 public:
  /// Local offset of the centre, world units before scale.
  Vector3 centre;
  /// World units before scale; authored at least 0.
  float radius = 0.5f;
  /// Total length along the axis, caps included; shorter than 2 x radius makes a sphere.
  /// Authored at least 0.
  float height = 2.0f;
  /// 0 x, 1 y, 2 z; authored one of these, and anything else set by code counts as y.
  int direction = 1;

  ColliderShape Shape() const override;

 private:
  std::string RadiusProblem() const { return BelowZeroProblem("radius", radius); }
  std::string HeightProblem() const { return BelowZeroProblem("height", height); }
  std::string DirectionProblem() const;
};

}  // namespace tarn
