/*
 * Lays out a canvas from its root down. LayOut scales the root Transform so that canvas units map
 * to screen pixels, then LayOutChildren walks the active children, giving each a rectangle inside
 * its parent's. Parents must be placed before their children, since pixel rectangles are read from
 * world position and scale. RectTransform's private state is written directly here, with
 * anchorRef_ and lastLocal_ kept in step.
 */
#include "platform/ui/UiLayout.h"

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace tarn {

void UiLayout::LayOut(Canvas& canvas) {
  const Screen& screen = canvas.GetEngine().GetScreen();
  const float scale = canvas.ScaleOn(screen);
  Transform& t = canvas.GetTransform();
  t.SetPosition(Vector3::Zero());
  t.SetRotation(Quaternion::Identity());
  const Vector3 parentScale = t.Parent() != nullptr ? t.Parent()->LossyScale() : Vector3::One();
  // Cancels the parent's scale so that the canvas ends up at `scale` in the world: scale 2 under a
  // parent at 4 gives 0.5. A zero parent scale cannot be cancelled, and dividing by it is avoided.
  const auto per = [scale](float p) { return p != 0.0f ? scale / p : scale; };
  t.SetLocalScale({per(parentScale.x), per(parentScale.y), per(parentScale.z)});

  // The screen in canvas units: 1080 pixels at scale 2 are 540 units.
  const Rect area{0.0f, 0.0f, static_cast<float>(screen.width) / scale,
                  static_cast<float>(screen.height) / scale};
  if (RectTransform* rt = canvas.GetComponent<RectTransform>()) {
    // The canvas's own rectangle is the screen: its authored values are overwritten.
    rt->anchorMin_ = rt->anchorMax_ = rt->pivot_ = rt->anchoredPosition_ = Vector2::Zero();
    rt->sizeDelta_ = {area.width, area.height};
    // Takes the position just written as already accounted for, so AnchoredPosition does not
    // report it as a move.
    rt->anchorRef_ = rt->lastLocal_ = rt->LocalXY();
    rt->rect_ = area;
    rt->pixelRect_ = ToPixels(t, area);
  }
  LayOutChildren(t, area);
}

void UiLayout::LayOutAround(RectTransform& element) {
  Canvas* canvas = RootCanvasOf(element.GetTransform());
  if (canvas != nullptr && canvas->IsActiveAndEnabled()) {
    LayOut(*canvas);
    return;
  }
  // With no active canvas there is no parent rectangle to apply the anchors to, so the size is
  // sizeDelta alone and the Transform is left where it is.
  const Vector2 size = element.sizeDelta_;
  element.rect_ = {-element.pivot_.x * size.x, -element.pivot_.y * size.y, size.x, size.y};
  element.pixelRect_ = ToPixels(element.GetTransform(), element.rect_);
}

Canvas* UiLayout::RootCanvasOf(const Transform& element) {
  Canvas* root = nullptr;
  // Goes on to the top instead of stopping at the first match, so nested canvases resolve to the
  // outermost one.
  for (const Transform* t = &element; t != nullptr; t = t->Parent())
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
  return root;
}

Rect UiLayout::ToPixels(const Transform& t, const Rect& local) {
  const Vector3 pivot = t.Position();
  const Vector3 scale = t.LossyScale();
  Rect r{pivot.x + local.x * scale.x, pivot.y + local.y * scale.y, local.width * scale.x,
         local.height * scale.y};
  // A mirrored scale flips the rectangle; keep it in rising order.
  if (r.width < 0.0f) r = {r.x + r.width, r.y, -r.width, r.height};
  // For example, y 100 with height -40 becomes y 60 with height 40.
  if (r.height < 0.0f) r = {r.x, r.y + r.height, r.width, -r.height};
  return r;
}

void UiLayout::LayOutChildren(Transform& parent, const Rect& parentRect) {
  const LayoutGroup* group = nullptr;
  // Only the first enabled group counts; later ones on the same object are ignored.
  for (const LayoutGroup* g : parent.GetGameObject().GetComponents<LayoutGroup>())
    if (g->IsActiveAndEnabled()) {
      group = g;
      break;
    }
  std::vector<Vector2> corners;
  if (group != nullptr) {
    std::vector<Vector2> sizes;
    for (const Transform* child : parent.Children()) {
      if (!child->GetGameObject().ActiveSelf()) continue;
      if (const RectTransform* rt = child->GetGameObject().GetComponent<RectTransform>())
        sizes.push_back(rt->SizeIn(parentRect));
    }
    corners = group->Arrange(parentRect, sizes);
  }
  // Indexes corners, so this loop must pick the same children in the same order as the measuring
  // loop above: active, with a RectTransform. A different test in either would shift corners to
  // the wrong children or run past the end.
  size_t placed = 0;
  for (Transform* child : parent.Children()) {
    GameObject& object = child->GetGameObject();
    if (!object.ActiveSelf()) continue;
    Rect childRect;
    if (RectTransform* rt = object.GetComponent<RectTransform>()) {
      rt->Place(parentRect, group != nullptr ? &corners[placed++] : nullptr);
      childRect = rt->rect_;
    } else {
      // A child without a RectTransform is centred in the parent and passes on a rectangle of the
      // parent's size around itself. In a parent 200 wide that runs from -100 to 100, so at scale
      // 1 its own children are laid out as if directly in the parent.
      const Vector3 p = child->LocalPosition();
      const Vector2 centre = parentRect.Center();
      child->SetLocalPosition({centre.x, centre.y, p.z});
      childRect = {-parentRect.width * 0.5f, -parentRect.height * 0.5f, parentRect.width,
                   parentRect.height};
    }
    LayOutChildren(*child, childRect);
  }
}

}  // namespace tarn
