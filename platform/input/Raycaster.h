#pragma once
// Raycaster: a component that finds what lies under a screen point, for PointerRouter.
// While enabled on an active object it is one of the router's raycasters.
//
// Routing order: the router asks every raycaster and keeps one result, preferring, in
// turn, the lowest RoutingOrder (whatever the distance), the highest Depth, the shortest
// distance, and the raycaster enabled first. UI raycasters use kUiRoutingOrder, so an
// element drawn over a 3D object takes the click before the object behind it.

#include "platform/input/RaycastResult.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace tarn {

class Raycaster : public Component {
  TARN_KIND(Raycaster, Component)

 public:
  static constexpr int kUiRoutingOrder = 0;
  static constexpr int kPhysicsRoutingOrder = 100;

  /// Lower orders are asked to win first (see above).
  virtual int RoutingOrder() const = 0;
  /// Ties within one order: the higher depth (its camera's drawing order) wins.
  virtual float Depth() const = 0;
  /// True, with `result` filled, when something lies under `screen` (pixels).
  virtual bool Raycast(Vector2 screen, RaycastResult& result) = 0;
  /// Whether pointer events for its hits go up the hierarchy to the nearest receiver
  /// (see PointerRouter); UI raycasters do, so a press on a part reaches its control.
  virtual bool BubblesToParents() const { return false; }

 protected:
  Raycaster() = default;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tarn
