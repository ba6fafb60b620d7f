#pragma once
// ColliderShape: the geometry a collider asks the physics world for, in the collider
// object's local space before its scale. The world rebuilds a shape whenever this
// description or the object's scale changes.

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace tarn {

struct ColliderShape {
  enum class Type : uint8_t { Box, Sphere, Capsule, Mesh };
  Type type = Type::Box;
  Vector3 centre;
  /// Box: full edge lengths.
  Vector3 size = Vector3::One();
  /// Sphere and capsule radius.
  float radius = 0.5f;
  /// Capsule: total length along `axis`, caps included (at least 2 x radius).
  float height = 2.0f;
  /// Capsule axis: 0 x, 1 y, 2 z.
  int axis = 1;
  /// Mesh: the collider's own vertex and index lists (valid while it lives), and a
  /// count its owner raises on every edit, so that equal descriptions mean equal meshes.
  const std::vector<Vector3>* vertices = nullptr;
  const std::vector<int>* triangles = nullptr;
  uint32_t meshRevision = 0;
  /// Mesh: its convex hull rather than the triangles themselves.
  bool convex = false;

  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace tarn
