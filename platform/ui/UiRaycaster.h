#pragma once
// UiRaycaster: lets presses reach the elements of the canvas on its object (a Canvas
// requires one). Of the graphics drawn under the pointer that are ray-cast targets, the
// one drawn last (on top) is hit; PointerRouter asks UI raycasters before the 3D world
// (kUiRoutingOrder) and hands the events up from the hit element to the control it
// belongs to. Its depth is the canvas's sortingOrder, so the canvas drawn on top wins.
// Without an enabled root Canvas on its object it finds nothing.

#include "platform/input/Raycaster.h"

namespace tarn {

class UiRaycaster final : public Raycaster {
  TARN_KIND(UiRaycaster, Raycaster)

 public:
  int RoutingOrder() const override { return kUiRoutingOrder; }
  float Depth() const override;
  bool Raycast(Vector2 screen, RaycastResult& result) override;
  bool BubblesToParents() const override { return true; }
};

}  // namespace tarn
