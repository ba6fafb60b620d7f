/*
 * Works out where a group's children go from their sizes alone and moves nothing itself. UiLayout
 * measures the children, passes the sizes in, and gives each returned corner to the child at the
 * same position in its own walk, so there must be one corner per size, in order.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/KindBuilder.h"
#include "platform/ui/RectTransform.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(LayoutGroup) {
  kind.Field("padding", &LayoutGroup::padding)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Requires<RectTransform>();
}

std::vector<Vector2> LayoutGroup::Arrange(const Rect& area,
                                          const std::vector<Vector2>& sizes) const {
  const Vector2 lo{area.x + padding.left, area.y + padding.bottom};
  const Vector2 free{area.width - padding.left - padding.right,
                     area.height - padding.top - padding.bottom};
  const Vector2 align = AlignmentFractions(childAlignment);
  const bool vertical = Vertical();
  float total = 0.0f;
  for (const Vector2& s : sizes) total += vertical ? s.y : s.x;
  // The empty check matters: size() is unsigned, so size() - 1 would wrap to a huge count of gaps.
  if (!sizes.empty()) total += spacing * static_cast<float>(sizes.size() - 1);

  std::vector<Vector2> corners;
  corners.reserve(sizes.size());
  // With lo.y 0, free.y 100 and total 60, align.y 1 starts at 100, 0.5 at 80 and 0 at 60. A total
  // larger than the free space makes the slack negative, and the column spills out.
  if (vertical) {
    // From the top of the column down.
    float top = lo.y + free.y - (free.y - total) * (1.0f - align.y);
    for (const Vector2& s : sizes) {
      corners.push_back({lo.x + (free.x - s.x) * align.x, top - s.y});
      top -= s.y + spacing;
    }
  } else {
    float left = lo.x + (free.x - total) * align.x;
    for (const Vector2& s : sizes) {
      corners.push_back({left, lo.y + (free.y - s.y) * align.y});
      left += s.x + spacing;
    }
  }
  return corners;
}

}  // namespace tarn
