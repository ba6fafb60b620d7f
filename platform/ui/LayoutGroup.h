#pragma once
// LayoutGroup: places the active children of its object that have a RectTransform in a
// row (HorizontalLayoutGroup, first child on the left) or a column (VerticalLayoutGroup,
// first child on top), `spacing` apart, inside its rectangle less `padding`. Children keep
// their own sizes; the row or column as a whole, and each child across it, sits in the
// padded area as `childAlignment` says. Inactive children take no place. All in the
// group element's units.

#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Padding.h"

namespace tarn {

class LayoutGroup : public Component {
  TARN_KIND(LayoutGroup, Component)

 public:
  Padding padding;
  float spacing = 0.0f;
  Alignment childAlignment = Alignment::UpperLeft;

  /// Bottom-left corners, in `area`'s coordinates, of children of `sizes` in order.
  std::vector<Vector2> Arrange(const Rect& area, const std::vector<Vector2>& sizes) const;

 protected:
  LayoutGroup() = default;
  /// Children follow one another downwards rather than rightwards.
  virtual bool Vertical() const = 0;
};

}  // namespace tarn
