#pragma once
// PhysicsRaycaster: put beside a Camera to let clicks and taps reach the colliders that
// camera sees. The ray runs from the camera's near plane through the screen point to its
// far plane; the hit collider's own object is the one clicked. Without an enabled Camera
// on its object it finds nothing.

#include "platform/input/Raycaster.h"
#include "platform/math/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

namespace tarn {

class PhysicsRaycaster final : public Raycaster {
  TARN_KIND(PhysicsRaycaster, Raycaster)

 public:
  /// Layers whose colliders take clicks; by default every layer but "Ignore Raycast".
  LayerMask eventMask = PhysicsWorld::kDefaultRaycastLayers;

  int RoutingOrder() const override { return kPhysicsRoutingOrder; }
  /// The camera's depth; 0 without a camera.
  float Depth() const override;
  bool Raycast(Vector2 screen, RaycastResult& result) override;
};

}  // namespace tarn
