#pragma once
// RaycastHit: where a ray met a collider.

#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace tarn {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  /// World-space point of impact.
  Vector3 point;
  /// Unit surface normal at `point`, facing the ray's origin side.
  Vector3 normal;
  /// From the ray's origin to `point`, world units.
  float distance = 0.0f;
  Handle<Collider> collider;
  /// The collider's body, none for a static collider.
  Handle<Rigidbody> rigidbody;
  /// The body's transform where the collider has a body, else the collider's.
  Handle<Transform> transform;
};

}  // namespace tarn
