/*
 * Checks that a rect built from a position and a size, even a negative one, reports ordered
 * corners and tests points against them.
 */
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

#include "platform/math/MathIO.h"

namespace tarn {
namespace {

TEST(RectTest, CornersAndCenter) {
  const Rect r{10.0f, 20.0f, 30.0f, 40.0f};
  EXPECT_EQ(r.Min(), (Vector2{10.0f, 20.0f}));
  EXPECT_EQ(r.Max(), (Vector2{40.0f, 60.0f}));
  EXPECT_EQ(r.Center(), (Vector2{25.0f, 40.0f}));
  // Negative sizes grow towards smaller coordinates, but Min/Max stay ordered.
  const Rect flipped{40.0f, 60.0f, -30.0f, -40.0f};
  EXPECT_EQ(flipped.Min(), r.Min());
  EXPECT_EQ(flipped.Max(), r.Max());
  EXPECT_EQ(flipped.Center(), r.Center());
}

// The lower edges belong to the rect and the upper ones do not, so a point on the border of two
// adjoining rects lies in just one.
TEST(RectTest, ContainsIsHalfOpen) {
  const Rect r{0.0f, 0.0f, 10.0f, 5.0f};
  struct Case {
    Vector2 p;
    bool inside;
  };
  const Case cases[] = {
      {{5.0f, 2.5f}, true},   {{0.0f, 0.0f}, true},   {{9.999f, 4.999f}, true},
      {{10.0f, 2.0f}, false}, {{2.0f, 5.0f}, false},  {{-0.001f, 2.0f}, false},
      {{5.0f, -1.0f}, false}, {{10.0f, 5.0f}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
  }
  EXPECT_TRUE((Rect{10.0f, 5.0f, -10.0f, -5.0f}).Contains({0.0f, 0.0f}));
  // A default Rect does not contain even the origin.
  EXPECT_FALSE(Rect{}.Contains({0.0f, 0.0f}));
}

}  // namespace
}  // namespace tarn
