/*
 * Converts between anchors and the Transform's local position and keeps the two in step.
 * lastLocal_ holds the x and y already accounted for, so a difference from the Transform's present
 * x and y is a move made elsewhere. Place first absorbs such a move, then computes and writes the
 * new position. Code that writes the Transform here also updates lastLocal_, or layout's own write
 * would later count as a move.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/KindBuilder.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiLayout.h"

namespace tarn {

TARN_DEFINE_KIND(RectTransform) {
  kind.Menu("UI/Rect Transform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("pivot", &RectTransform::pivot_);
}

void RectTransform::Awake() {
  // The Transform's authored x and y are layout's to write: only later moves count.
  lastLocal_ = LocalXY();
  // No parent rectangle is known yet, so the reference point is worked backwards from where the
  // Transform stands.
  anchorRef_ = lastLocal_ - anchoredPosition_;
}

Vector2 RectTransform::LocalXY() const {
  const Vector3 p = GetTransform().LocalPosition();
  return {p.x, p.y};
}

Vector2 RectTransform::AnchoredPosition() const {
  // In this stage lastLocal_ has not been taken from the Transform, so a difference from it would
  // mean nothing.
  if (Stage() == ComponentStage::Created) return anchoredPosition_;
  return anchoredPosition_ + (LocalXY() - lastLocal_);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  anchoredPosition_ = position;
  if (Stage() == ComponentStage::Created) return;
  lastLocal_ = anchorRef_ + position;
  Transform& t = GetTransform();
  t.SetLocalPosition({lastLocal_.x, lastLocal_.y, t.LocalPosition().z});
}

void RectTransform::Absorb() {
  if (Stage() == ComponentStage::Created) return;
  // This must come before the next line: the move is measured against the old lastLocal_ and would
  // be lost otherwise.
  anchoredPosition_ = AnchoredPosition();
  lastLocal_ = LocalXY();
}

Rect RectTransform::PixelRect() {
  UiLayout::LayOutAround(*this);
  return pixelRect_;
}

Vector2 RectTransform::SizeIn(const Rect& parent) const {
  // Anchors 0 and 1 with sizeDelta -20 in a parent 200 wide give 180; equal anchors leave
  // sizeDelta alone as the size.
  return {parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

void RectTransform::Place(const Rect& parent, const Vector2* drivenMin) {
  Absorb();
  const Vector2 size = SizeIn(parent);
  Vector2 local;
  if (drivenMin != nullptr) {
    local = {drivenMin->x + pivot_.x * size.x, drivenMin->y + pivot_.y * size.y};
    // Keeps anchorRef_ + anchoredPosition_ equal to the written position for a driven child too.
    anchorRef_ = local - anchoredPosition_;
  } else {
    const Vector2 lo{parent.x + anchorMin_.x * parent.width,
                     parent.y + anchorMin_.y * parent.height};
    const Vector2 hi{parent.x + anchorMax_.x * parent.width,
                     parent.y + anchorMax_.y * parent.height};
    anchorRef_ = {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
    local = anchorRef_ + anchoredPosition_;
  }
  Put(local, size);
}

void RectTransform::Put(Vector2 local, Vector2 size) {
  Transform& t = GetTransform();
  t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
  lastLocal_ = local;
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // Reads the Transform's world position, so it has to follow SetLocalPosition above.
  pixelRect_ = UiLayout::ToPixels(t, rect_);
}

}  // namespace tarn
