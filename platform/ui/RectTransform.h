#pragma once
// RectTransform: the 2D layout of a UI element, a component beside the object's
// Transform. The Transform keeps the placement; this component says where the element's
// rectangle lies inside its parent's:
//   anchorMin, anchorMax   corners of the anchor area, as fractions of the parent's
//                          rectangle (0,0 bottom-left, 1,1 top-right)
//   sizeDelta              the element's size minus the anchor area's size
//   pivot                  the point of the rectangle its position refers to, as fractions
//                          of its own size
//   anchoredPosition       the pivot's offset from the anchor reference point (the
//                          anchor area's point at the pivot's fractions)
// All in the parent's units (a canvas's units are reference pixels, see Canvas).
//
// Layout (UiLayout) writes the pivot's place into the Transform's local x and y (z is
// left alone), so the Transform's world position is the pivot's screen pixel. Moving the
// Transform (SetPosition with a pixel, SetLocalPosition, Translate) once the element is
// awake moves the element: the move is folded into anchoredPosition. Where the Transform
// stood before (authored, or given to Instantiate) is layout's to replace. The Transform's scale
// scales the rectangle and its children; its rotation plays no part in layout, drawing or hits. A
// layout group places its children itself: their anchoredPosition is then unused.

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace tarn {

class RectTransform final : public Component {
  TARN_KIND(RectTransform, Component)

 public:
  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  /// Includes moves of the Transform since the last layout.
  Vector2 AnchoredPosition() const;
  /// Moves the Transform at once (against the last layout's anchors).
  void SetAnchoredPosition(Vector2 position);

  /// The rectangle of the last layout in the element's own units, relative to its pivot.
  Rect LocalRect() const { return rect_; }
  /// Lays out the element's canvas and returns its rectangle in screen pixels from the
  /// bottom-left corner. Outside an active canvas: sizeDelta around the pivot at the
  /// Transform's position.
  Rect PixelRect();
  /// The pixel rectangle of the last layout, without laying out again.
  Rect LastPixelRect() const { return pixelRect_; }

 protected:
  void Awake() override;

 private:
  friend class UiLayout;

  Vector2 LocalXY() const;
  /// Folds moves of the Transform since the last layout into anchoredPosition.
  void Absorb();
  /// Its size inside a parent rectangle (parent units).
  Vector2 SizeIn(const Rect& parent) const;
  /// Places it inside `parent` (parent units, relative to the parent's pivot); with
  /// `drivenMin`, its bottom-left corner goes there instead (a layout group's child).
  void Place(const Rect& parent, const Vector2* drivenMin);
  /// Places the pivot at `local`, with `size`, and updates the pixel rectangle.
  void Put(Vector2 local, Vector2 size);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 pivot_{0.5f, 0.5f};

  // From the last layout: the anchor reference point and the local x, y written then.
  Vector2 anchorRef_;
  Vector2 lastLocal_;
  Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
  Rect pixelRect_;
};

}  // namespace tarn
