/*
 * Answers a pointer query by laying the canvas out afresh and walking its graphics in the order
 * they are drawn. The walk is the one the draw list uses, so what is hit agrees with what is seen.
 */
#include "platform/ui/UiRaycaster.h"

#include "platform/core/KindBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace tarn {

TARN_DEFINE_KIND(UiRaycaster) {
  kind.Menu("Event/UI Raycaster");
}

float UiRaycaster::Depth() const {
  const Canvas* canvas = GetComponent<Canvas>();
  return canvas != nullptr ? static_cast<float>(canvas->sortingOrder) : 0.0f;
}

bool UiRaycaster::Raycast(Vector2 screen, RaycastResult& result) {
  Canvas* canvas = GetComponent<Canvas>();
  if (canvas == nullptr || !canvas->IsActiveAndEnabled() || !canvas->IsRoot()) return false;
  // Must come before the walk, which reads the pixel rectangles this leaves behind.
  UiLayout::LayOut(*canvas);
  Graphic* top = nullptr;
  UiSystem::ForEachDrawn(*canvas, [&](Graphic& g) {
    const RectTransform* rt = g.GetComponent<RectTransform>();
    // A later match replaces an earlier one, which leaves the topmost graphic.
    if (g.raycastTarget && rt != nullptr && rt->LastPixelRect().Contains(screen)) top = &g;
  });
  if (top == nullptr) return false;
  result.gameObject = &top->GetGameObject();
  result.worldPosition = {screen.x, screen.y, 0.0f};
  result.worldNormal = {0.0f, 0.0f, -1.0f};
  result.distance = 0.0f;
  result.screenPosition = screen;
  return true;
}

}  // namespace tarn
