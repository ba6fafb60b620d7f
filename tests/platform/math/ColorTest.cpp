/*
 * Checks with exact comparisons that color interpolation covers all four channels, alpha included,
 * and that the named colors hold the expected values.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include "platform/math/MathIO.h"

namespace tarn {
namespace {

TEST(ColorTest, LerpInterpolatesAllChannelsAndClampsT) {
  const Color from = Color::Clear();
  const Color to{1.0f, 0.5f, 0.25f, 1.0f};
  EXPECT_EQ(Color::Lerp(from, to, 0.5f), (Color{0.5f, 0.25f, 0.125f, 0.5f}));
  // t is clamped to 0..1, so 4 gives exactly the end color and -4 exactly the start.
  EXPECT_EQ(Color::Lerp(from, to, 4.0f), to);
  EXPECT_EQ(Color::Lerp(from, to, -4.0f), from);
}

TEST(ColorTest, NamedColorsAreOpaqueExceptClear) {
  EXPECT_EQ(Color::White(), (Color{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(Color::Black(), Color{});
  EXPECT_EQ(Color::Red(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(Color::Green(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(Color::Blue(), (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(Color::Clear().a, 0.0f);
  EXPECT_NE(Color::Clear(), Color::Black());
}

}  // namespace
}  // namespace tarn
