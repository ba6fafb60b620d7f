#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace tarn::test {
namespace {

// A 400 by 300 panel at (100, 100) with three children of different sizes.
class LayoutGroupTest : public UiFixture {
 protected:
  LayoutGroupTest() : panel(Box("Panel", {100, 100}, {400, 300})) {
    // The children's own anchors and positions are the group's to override.
    for (Vector2 size : {Vector2{50, 40}, Vector2{80, 20}, Vector2{30, 60}})
      children.push_back(
          &Element("Child", {1, 1}, {1, 1}, {999, 999}, size, {0.5f, 0.5f}, &panel.GetTransform()));
  }
  template <class G>
  G& Group(Padding padding, float spacing, Alignment alignment) {
    G& g = panel.GetGameObject().AddComponent<G>();
    g.padding = padding;
    g.spacing = spacing;
    g.childAlignment = alignment;
    return g;
  }
  std::vector<Vector2> Corners() {
    std::vector<Vector2> out;
    for (RectTransform* c : children) {
      const Rect r = c->PixelRect();
      out.push_back({r.x, r.y});
    }
    return out;
  }

  RectTransform& panel;
  std::vector<RectTransform*> children;
};

void ExpectCorners(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f);
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f);
  }
}

// Padding left 10, right 20, top 30, bottom 40: the free area is x 110..480, y 140..370.
constexpr Padding kPadding{10, 20, 30, 40};

TEST_F(LayoutGroupTest, ARowPlacesChildrenLeftToRightWithSpacingAndAlignment) {
  auto& g = Group<HorizontalLayoutGroup>(kPadding, 5, Alignment::UpperLeft);
  // Widths 50 + 80 + 30 and two gaps of 5: a row 170 wide.
  ExpectCorners(Corners(), {{110, 330}, {165, 350}, {250, 310}});
  g.childAlignment = Alignment::MiddleCenter;
  // Free width 370: the row starts (370 - 170) / 2 = 100 in; each child centred in 230.
  ExpectCorners(Corners(), {{210, 235}, {265, 245}, {350, 225}});
  g.childAlignment = Alignment::LowerRight;
  ExpectCorners(Corners(), {{310, 140}, {365, 140}, {450, 140}});

  // An inactive child takes no place; the others close up.
  children[1]->GetGameObject().SetActive(false);
  children.erase(children.begin() + 1);
  ExpectCorners(Corners(), {{395, 140}, {450, 140}});
}

TEST_F(LayoutGroupTest, AColumnPlacesChildrenTopDownWithSpacingAndAlignment) {
  auto& g = Group<VerticalLayoutGroup>(kPadding, 10, Alignment::UpperLeft);
  // Heights 40 + 20 + 60 and two gaps of 10: a column 140 high from y 370 down.
  ExpectCorners(Corners(), {{110, 330}, {110, 300}, {110, 230}});
  g.childAlignment = Alignment::MiddleRight;
  // Free height 230: the column's top is (230 - 140) / 2 = 45 below 370.
  ExpectCorners(Corners(), {{430, 285}, {400, 255}, {450, 185}});
  g.childAlignment = Alignment::LowerCenter;
  ExpectCorners(Corners(), {{270, 240}, {255, 210}, {280, 140}});

  // Disabling the group hands the children back to their own anchors.
  g.SetEnabled(false);
  ExpectCorners(Corners(), {{1474, 1379}, {1459, 1389}, {1484, 1369}});
}

}  // namespace
}  // namespace tarn::test
