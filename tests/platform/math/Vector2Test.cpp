/*
 * Checks 2D vector arithmetic, lengths and interpolation, with exact comparison where the float
 * result is exact and EXPECT_APPROX where rounding may enter.
 */
#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

#include "tests/platform/math/MathExpect.h"

namespace tarn {
namespace {

TEST(Vector2Test, ArithmeticAndExactEquality) {
  const Vector2 a{1.0f, 2.0f};
  const Vector2 b{3.0f, -4.0f};
  EXPECT_EQ(a + b, (Vector2{4.0f, -2.0f}));
  EXPECT_EQ(a - b, (Vector2{-2.0f, 6.0f}));
  EXPECT_EQ(-a, (Vector2{-1.0f, -2.0f}));
  EXPECT_EQ(a * 2.0f, 2.0f * a);
  EXPECT_EQ(b / 2.0f, (Vector2{1.5f, -2.0f}));
  Vector2 c = a;
  c += b;
  c -= a;
  EXPECT_EQ(c, b);
  // Equality has no tolerance: a difference of about 0.000001 already counts.
  EXPECT_NE(a, (Vector2{1.0f, 2.000001f}));
  EXPECT_EQ(Vector2::Dot(a, b), -5.0f);
  EXPECT_EQ(b.Magnitude(), 5.0f);
  EXPECT_EQ(Vector2::Distance(Vector2::Zero(), b), 5.0f);
}

TEST(Vector2Test, NormalizedHasUnitLengthAndZeroStaysZero) {
  EXPECT_APPROX((Vector2{3.0f, 4.0f}).Normalized(), (Vector2{0.6f, 0.8f}));
  EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
  // A length of 1e-6 is treated as zero, not scaled up to a unit vector.
  EXPECT_EQ((Vector2{1e-6f, 0.0f}).Normalized(), Vector2::Zero());
}

TEST(Vector2Test, ClampMagnitudeOnlyShortens) {
  // The length 5 is cut to 2.5, which halves both components and keeps the direction.
  EXPECT_APPROX(Vector2::ClampMagnitude({3.0f, 4.0f}, 2.5f), (Vector2{1.5f, 2.0f}));
  EXPECT_EQ(Vector2::ClampMagnitude({3.0f, 4.0f}, 10.0f), (Vector2{3.0f, 4.0f}));
  // A negative limit acts like 0 and does not reverse the vector.
  EXPECT_EQ(Vector2::ClampMagnitude({3.0f, 4.0f}, -1.0f), Vector2::Zero());
  EXPECT_EQ(Vector2::ClampMagnitude(Vector2::Zero(), 0.0f), Vector2::Zero());
}

TEST(Vector2Test, LerpClampsT) {
  const Vector2 a{0.0f, 10.0f};
  const Vector2 b{10.0f, 20.0f};
  EXPECT_EQ(Vector2::Lerp(a, b, 0.5f), (Vector2{5.0f, 15.0f}));
  EXPECT_EQ(Vector2::Lerp(a, b, 3.0f), b);
  EXPECT_EQ(Vector2::Lerp(a, b, -3.0f), a);
}

}  // namespace
}  // namespace tarn
