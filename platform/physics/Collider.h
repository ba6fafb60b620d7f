#pragma once
// Collider: the base of the shapes a scene object collides with. Its body is the
// nearest Rigidbody up the hierarchy (colliders on children join their body as one
// compound); a collider with no body is static. A trigger collider reports zone
// entries instead of contacts. A disabled collider, or one on an inactive object,
// takes part in nothing.

#include <cstdint>

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

namespace tarn {

class Rigidbody;

class Collider : public Component {
  TARN_KIND(Collider, Component)

 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// The body this collider moves with, or null (static, or not in the world).
  Rigidbody* AttachedRigidbody() const;
  /// World-space bounds as the physics world last placed it; empty at the object's
  /// position while the collider is not in the world.
  Bounds WorldBounds() const;
  /// The geometry, before the object's scale. Edits of a shape's public fields take effect
  /// at the next physics step; setters (SetTrigger, MeshCollider::SetMesh) at once.
  virtual ColliderShape Shape() const = 0;

 protected:
  Collider() = default;
  /// A setter of the shape calls this, so that the next query sees the new shape.
  void ShapeChanged();
  // The world learns of the collider here; subclasses cannot skip it.
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  int32_t physicsSlot_ = -1;  // the world's record, -1 while not in the world
};

}  // namespace tarn
