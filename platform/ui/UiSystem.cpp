/*
 * Keeps the enabled canvases and produces from them, in drawing order, the list a renderer
 * consumes. Canvases filters and sorts the record anew at each call, so changes of sortingOrder or
 * activity need no notice. BuildDrawList lays out first and then copies rectangles, colours and
 * contents, since the walk itself only reads what layout left.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace tarn {

UiSystem& UiSystem::Of(Engine& engine) {
  auto& system = engine.Global<UiSystem>();
  // An unset engine marks the first call, which keeps the stage hook from being added twice.
  if (system.engine_ == nullptr) {
    system.engine_ = &engine;
    // The system lives as long as the engine's globals, which outlive its hooks.
    engine.AddStageHook(FrameStage::Draw, [&system] { system.LayOut(); });
  }
  return system;
}

void UiSystem::Add(Canvas& canvas) {
  // Removing first prevents duplicates and moves a canvas enabled again to the end of the order.
  Remove(canvas);
  canvases_.emplace_back(&canvas);
}

void UiSystem::Remove(Canvas& canvas) {
  // Handles whose canvas is gone are swept out on the same pass.
  std::erase_if(canvases_, [&canvas](const Handle<Canvas>& h) {
    return h.Get() == nullptr || h.Get() == &canvas;
  });
}

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> out;
  for (const Handle<Canvas>& h : canvases_) {
    Canvas* c = h.Get();
    if (c != nullptr && c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void UiSystem::LayOut() {
  for (Canvas* canvas : Canvases()) UiLayout::LayOut(*canvas);
}

namespace {
// Visits an object's own graphics before its children, which puts children on top. A disabled
// graphic does not stop the descent; an inactive child object does, with its whole subtree.
void Visit(const Transform& t, const std::function<void(Graphic&)>& visit) {
  for (const auto& c : t.GetGameObject().Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get());
        g != nullptr && g->IsActiveAndEnabled() && !g->IsDestroying() && !g->Hidden())
      visit(*g);
  for (const Transform* child : t.Children())
    if (child->GetGameObject().ActiveSelf()) Visit(*child, visit);
}
}  // namespace

void UiSystem::ForEachDrawn(Canvas& canvas, const std::function<void(Graphic&)>& visit) {
  Visit(canvas.GetTransform(), visit);
}

UiDrawList UiSystem::BuildDrawList() {
  LayOut();
  UiDrawList list;
  for (Canvas* canvas : Canvases()) {
    ForEachDrawn(*canvas, [&list](Graphic& g) {
      const RectTransform* rt = g.GetComponent<RectTransform>();
      if (rt == nullptr) return;
      UiDrawItem& item = list.items.emplace_back();
      item.rect = rt->LastPixelRect();
      item.color = g.color;
      if (const auto* image = dynamic_cast<const Image*>(&g)) {
        item.type = UiDrawItem::Type::Rect;
        item.texture = image->texture;
        item.fill = image->Fill();
      } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
        item.type = UiDrawItem::Type::Text;
        item.text = text->GetText();
        // Brings the font size to screen scale: 20 at a vertical scale of 1.5 gives 30. The
        // absolute value keeps mirrored text at a positive size, and a negative font size becomes
        // 0, which draws nothing.
        item.fontSize = std::max(text->fontSize, 0.0f) * std::abs(g.GetTransform().LossyScale().y);
        item.alignment = text->alignment;
      }
    });
  }
  return list;
}

}  // namespace tarn
