/*
 * Checks 3D vector arithmetic, products, angles, projections and stepping in a left-handed basis.
 * Inputs such as the lengths 5 and 7 give whole-number results that can be compared exactly; the
 * others go through EXPECT_APPROX or EXPECT_NEAR. Zero vectors recur because normalizing,
 * measuring angles and projecting would otherwise divide by a zero length.
 */
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include "tests/platform/math/MathExpect.h"

namespace tarn {
namespace {

TEST(Vector3Test, ArithmeticAndExactEquality) {
  const Vector3 a{1.0f, 2.0f, 3.0f};
  const Vector3 b{-2.0f, 0.5f, 4.0f};
  EXPECT_EQ(a + b, (Vector3{-1.0f, 2.5f, 7.0f}));
  EXPECT_EQ(a - b, (Vector3{3.0f, 1.5f, -1.0f}));
  EXPECT_EQ(-a, (Vector3{-1.0f, -2.0f, -3.0f}));
  EXPECT_EQ(a * 2.0f, 2.0f * a);
  EXPECT_EQ(a / 2.0f, (Vector3{0.5f, 1.0f, 1.5f}));
  Vector3 c = a;
  c += b;
  c -= a;
  EXPECT_EQ(c, b);
  EXPECT_NE(a, (Vector3{1.0f, 2.0f, 3.000001f}));
  EXPECT_EQ(Vector3::Dot(a, b), 11.0f);
  EXPECT_EQ(Vector3::Scale(a, b), (Vector3{-2.0f, 1.0f, 12.0f}));
  EXPECT_EQ((Vector3{2.0f, 3.0f, 6.0f}).Magnitude(), 7.0f);
  EXPECT_EQ(Vector3::Distance(a, a + Vector3{2.0f, 3.0f, 6.0f}), 7.0f);
}

TEST(Vector3Test, CrossFollowsLeftHandedBasis) {
  struct Case {
    Vector3 a, b, expected;
  };
  // The products run in a cycle, right, up, forward: two neighbors in that order give the third,
  // and swapping them flips the sign. Parallel vectors give zero.
  const Case cases[] = {
      {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
      {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
      {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
      {Vector3::Up(), Vector3::Right(), Vector3::Back()},
      {Vector3::Right(), Vector3::Right(), Vector3::Zero()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected) << c.a << " x " << c.b;
  }
  // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
  EXPECT_EQ(Vector3::Cross({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}), (Vector3{-3.0f, 6.0f, -3.0f}));
}

TEST(Vector3Test, NormalizedHasUnitLengthAndZeroStaysZero) {
  EXPECT_APPROX((Vector3{0.0f, 3.0f, 4.0f}).Normalized(), (Vector3{0.0f, 0.6f, 0.8f}));
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
  EXPECT_EQ((Vector3{1e-6f, -1e-6f, 1e-6f}).Normalized(), Vector3::Zero());
}

TEST(Vector3Test, ClampMagnitudeOnlyShortens) {
  EXPECT_APPROX(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 1.0f), (Vector3{0.0f, 0.6f, 0.8f}));
  EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 5.0f), (Vector3{0.0f, 3.0f, 4.0f}));
  EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, -2.0f), Vector3::Zero());
}

TEST(Vector3Test, AngleInDegrees) {
  struct Case {
    Vector3 a, b;
    float expected;
  };
  // Lengths do not matter, and a zero vector, having no direction, counts as 0 degrees from
  // anything it is compared with here. In the last row the cosine differs from 1 by just 5e-9,
  // which float cannot hold, so an arc cosine would return 0.
  const Case cases[] = {
      {Vector3::Right(), Vector3::Up(), 90.0f},
      {Vector3::Forward(), {1.0f, 0.0f, 1.0f}, 45.0f},
      {{2.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}, 180.0f},
      {Vector3::Up(), {0.0f, 3.0f, 0.0f}, 0.0f},
      {Vector3::Zero(), Vector3::Up(), 0.0f},
      // Small angles must not collapse to 0: about 0.0057 degrees.
      {Vector3::Forward(), {1e-4f, 0.0f, 1.0f}, 0.005729578f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.expected, 1e-5f) << c.a << " vs " << c.b;
  }
}

TEST(Vector3Test, ProjectAndProjectOnPlaneSplitTheVector) {
  const Vector3 v{3.0f, 4.0f, 5.0f};
  const Vector3 normal{0.0f, 2.0f, 0.0f};  // deliberately not unit length
  // The dot product 8 divided by the squared normal length 4 gives 2, and 2 * (0, 2, 0) = (0, 4,
  // 0). Leaving out that division would be wrong for this normal.
  const Vector3 along = Vector3::Project(v, normal);
  const Vector3 inPlane = Vector3::ProjectOnPlane(v, normal);
  EXPECT_APPROX(along, (Vector3{0.0f, 4.0f, 0.0f}));
  EXPECT_APPROX(inPlane, (Vector3{3.0f, 0.0f, 5.0f}));
  EXPECT_APPROX(along + inPlane, v);
  EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
  // With no normal there is nothing to remove, so v comes back unchanged.
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
}

TEST(Vector3Test, LerpClampsT) {
  const Vector3 a{0.0f, 0.0f, 0.0f};
  const Vector3 b{2.0f, 4.0f, 8.0f};
  EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), (Vector3{0.5f, 1.0f, 2.0f}));
  EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -0.5f), a);
}

TEST(Vector3Test, MoveTowardsStepsInAStraightLineWithoutOvershoot) {
  const Vector3 start{1.0f, 1.0f, 1.0f};
  const Vector3 target{1.0f, 4.0f, 5.0f};  // 5 units away
  // Half of the 5 units covers half of the offset (0, 3, 4), giving (1, 2.5, 3).
  EXPECT_APPROX(Vector3::MoveTowards(start, target, 2.5f), (Vector3{1.0f, 2.5f, 3.0f}));
  EXPECT_EQ(Vector3::MoveTowards(start, target, 5.0f), target);
  EXPECT_EQ(Vector3::MoveTowards(start, target, 100.0f), target);
  EXPECT_EQ(Vector3::MoveTowards(target, target, 0.0f), target);
  // A negative step moves away from the target: (1, 1, 1) - (0, 3, 4) = (1, -2, -3).
  EXPECT_APPROX(Vector3::MoveTowards(start, target, -5.0f), (Vector3{1.0f, -2.0f, -3.0f}));
}

}  // namespace
}  // namespace tarn
