/*
 * Checks rotations mainly by what they do to known vectors, in a left-handed basis where a
 * positive yaw turns forward to the right. EXPECT_APPROX compares computed results with a
 * tolerance and accepts q and -q as the same rotation, while EXPECT_EQ marks results that must be
 * exact, such as the identity returned for degenerate input. Later tests build their inputs with
 * Euler and AngleAxis, so a fault in those two shows up throughout; the tests near the top check
 * them directly. SCOPED_TRACE names the failing row in the table-driven loops.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include "tests/platform/math/MathExpect.h"

namespace tarn {
namespace {

using V = Vector3;
using Q = Quaternion;

// Flips all four components. The result turns vectors exactly as q does but has the opposite sign,
// which the angle, interpolation and comparison tests use to check that the sign makes no
// difference to the rotation.
Q Negated(Q q) {
  return {-q.x, -q.y, -q.z, -q.w};
}

// The range is half-open: a full turn has to read as 0, so 360 itself fails.
bool InDegreeRange(float a) {
  return a >= 0.0f && a < 360.0f;
}

TEST(QuaternionTest, AngleAxisRotatesClockwiseLookingAlongTheAxis) {
  struct Case {
    float degrees;
    V axis, input, expected;
  };
  const Case cases[] = {
      {90.0f, V::Up(), V::Forward(), V::Right()},
      {-90.0f, V::Up(), V::Forward(), V::Left()},
      {180.0f, V::Up(), V::Right(), V::Left()},
      {90.0f, V::Right(), V::Forward(), V::Down()},
      {90.0f, V::Forward(), V::Right(), V::Up()},
      {90.0f, {0.0f, 5.0f, 0.0f}, V::Forward(), V::Right()},  // axis need not be unit length
      {120.0f, V::One(), V::Right(), V::Up()},                // cycles the basis
      {90.0f, V::Up(), V::Up(), V::Up()},                     // the axis itself is fixed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.degrees << " deg about " << c.axis);
    EXPECT_APPROX(Q::AngleAxis(c.degrees, c.axis) * c.input, c.expected);
  }
  // A zero axis gives no direction to turn about, so even 45 degrees yields the identity.
  EXPECT_EQ(Q::AngleAxis(45.0f, V::Zero()), Q::Identity());
}

TEST(QuaternionTest, ProductAppliesRightOperandFirst) {
  const Q yaw = Q::AngleAxis(90.0f, V::Up());
  const Q pitch = Q::AngleAxis(90.0f, V::Right());
  // Pitch first tips forward down, which yaw leaves alone; yaw first turns it right.
  EXPECT_APPROX((yaw * pitch) * V::Forward(), V::Down());
  EXPECT_APPROX((pitch * yaw) * V::Forward(), V::Right());

  // The same rule for rotations not aligned with the axes: turning by the product equals turning
  // by b and then by a.
  const Q a = Q::Euler(10.0f, 70.0f, -30.0f);
  const Q b = Q::Euler(-50.0f, 20.0f, 80.0f);
  const V v{0.3f, -1.2f, 2.0f};
  EXPECT_APPROX((a * b) * v, a * (b * v));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  struct Case {
    V euler, input, expected;
  };
  // In the last row z = 90 takes right to up, then x = 30 tips up towards forward, giving (0, cos
  // 30, sin 30) = (0, 0.866, 0.5).
  const Case cases[] = {
      {{0.0f, 90.0f, 0.0f}, V::Forward(), V::Right()},
      {{90.0f, 0.0f, 0.0f}, V::Forward(), V::Down()},
      {{0.0f, 0.0f, 90.0f}, V::Right(), V::Up()},
      {{90.0f, 90.0f, 0.0f}, V::Forward(), V::Down()},
      {{90.0f, 90.0f, 0.0f}, V::Up(), V::Right()},
      // z before x: right rolls to up, then pitches to forward (x first would leave right).
      {{90.0f, 0.0f, 90.0f}, V::Right(), V::Forward()},
      // x before y: forward pitches to up, which yaw cannot move.
      {{-90.0f, 90.0f, 0.0f}, V::Forward(), V::Up()},
      {{30.0f, 0.0f, 90.0f}, V::Right(), {0.0f, 0.8660254f, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Euler" << c.euler << " * " << c.input);
    EXPECT_APPROX(Q::Euler(c.euler) * c.input, c.expected);
  }
  // The product spells out the order: the rightmost factor, z = 310, acts first, then x = 25, then
  // y = -140.
  EXPECT_APPROX(Q::Euler(25.0f, -140.0f, 310.0f), Q::AngleAxis(-140.0f, V::Up()) *
                                                      Q::AngleAxis(25.0f, V::Right()) *
                                                      Q::AngleAxis(310.0f, V::Forward()));
}

TEST(QuaternionTest, EulerAnglesReadsBackWrappedAngles) {
  struct Case {
    V input, expected;
  };
  // Angles come back modulo 360: -30 as 330, -45 as 315 and 735 as 15.
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
      {{-30.0f, 45.0f, 170.0f}, {330.0f, 45.0f, 170.0f}},
      {{45.0f, -90.0f, -45.0f}, {45.0f, 270.0f, 315.0f}},
      {{80.0f, 200.0f, 300.0f}, {80.0f, 200.0f, 300.0f}},
      {{0.0f, 720.0f + 15.0f, 0.0f}, {0.0f, 15.0f, 0.0f}},
      // x beyond 90 has an equivalent reading with x in [-90, 90].
      {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Euler" << c.input);
    const V angles = Q::Euler(c.input).EulerAngles();
    // The angles are compared one by one, because comparing rotations would also accept a
    // different triple that describes the same turn.
    EXPECT_NEAR(angles.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(angles.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(angles.z, c.expected.z, 1e-3f);
  }
}

// With x at 90 or -90, yaw and roll turn about the same line, so only their difference or sum can
// be recovered. All of it is reported as y, with z at 0: 30 - 40 = -10 reads as 350, and 10 + 50
// reads as 60.
TEST(QuaternionTest, EulerAnglesAtGimbalLockPutsRollIntoYaw) {
  struct Case {
    V input, expected;
  };
  const Case cases[] = {
      {{90.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
      {{90.0f, 30.0f, 40.0f}, {90.0f, 350.0f, 0.0f}},   // looking down: y - z survives
      {{-90.0f, 10.0f, 50.0f}, {270.0f, 60.0f, 0.0f}},  // looking up: y + z survives
      {{270.0f, 45.0f, 0.0f}, {270.0f, 45.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Euler" << c.input);
    const Q q = Q::Euler(c.input);
    const V angles = q.EulerAngles();
    // The tolerance is ten times wider than in the test before: the sine of x is flat around 90
    // degrees, so a tiny rounding error there shifts the angle noticeably.
    EXPECT_NEAR(angles.x, c.expected.x, 1e-2f);
    EXPECT_NEAR(angles.y, c.expected.y, 1e-2f);
    EXPECT_NEAR(angles.z, c.expected.z, 1e-2f);
    EXPECT_APPROX(Q::Euler(angles), q);
  }
}

TEST(QuaternionTest, EulerAnglesRoundTripsEverywhereIncludingNearGimbal) {
  // Many pitches sit within 0.1 degrees of straight up or down, on both sides, where yaw and roll
  // are hardest to tell apart. With 8 yaws and 8 rolls for each of the 17 pitches, 1088 rotations
  // are tried.
  const float pitches[] = {-90.0f, -89.999f, -89.9f,  -60.0f, 0.0f,    33.0f,
                           89.0f,  89.99f,   89.999f, 90.0f,  90.001f, 90.01f,
                           135.0f, 180.0f,   269.99f, 270.0f, 270.01f};
  const float others[] = {-170.0f, -45.0f, 0.0f, 17.0f, 90.0f, 179.0f, 180.0f, 300.0f};
  for (const float x : pitches) {
    for (const float y : others) {
      for (const float z : others) {
        const Q q = Q::Euler(x, y, z);
        const V angles = q.EulerAngles();
        SCOPED_TRACE(::testing::Message()
                     << "Euler(" << x << ", " << y << ", " << z << ") -> " << angles);
        EXPECT_TRUE(InDegreeRange(angles.x) && InDegreeRange(angles.y) && InDegreeRange(angles.z));
        // Only the rebuilt rotation has to match, not the input angles, since several triples can
        // describe one rotation.
        EXPECT_APPROX(Q::Euler(angles), q);
      }
    }
  }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpHint) {
  struct Case {
    V forward, up, expectedForward, expectedUp;
  };
  const V diagonalUp = V{1.0f, 1.0f, 0.0f}.Normalized();
  // Forward is kept and the up hint gives way. In the last row, taking the part along (1, 1, 0)
  // out of (0, 1, 0) leaves (-0.5, 0.5, 0), which has the direction of (-1, 1, 0).
  const Case cases[] = {
      {V::Forward(), V::Up(), V::Forward(), V::Up()},
      {V::Right(), V::Up(), V::Right(), V::Up()},
      {V::Back(), V::Up(), V::Back(), V::Up()},
      {{0.0f, 0.0f, 5.0f}, {0.0f, 3.0f, 0.0f}, V::Forward(), V::Up()},
      {V::Forward(), V::Right(), V::Forward(), V::Right()},
      {V::Forward(), diagonalUp, V::Forward(), diagonalUp},
      // A hint that is not perpendicular is straightened against forward.
      {V::Forward(), {0.0f, 1.0f, 1.0f}, V::Forward(), V::Up()},
      {{1.0f, 1.0f, 0.0f},
       V::Up(),
       V{1.0f, 1.0f, 0.0f}.Normalized(),
       V{-1.0f, 1.0f, 0.0f}.Normalized()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "forward " << c.forward << " up " << c.up);
    const Q q = Q::LookRotation(c.forward, c.up);
    EXPECT_APPROX(q * V::Forward(), c.expectedForward);
    EXPECT_APPROX(q * V::Up(), c.expectedUp);
  }
  // Without a hint the result stays upright, as a pure yaw of 90 degrees.
  EXPECT_APPROX(Q::LookRotation(V::Right()), Q::Euler(0.0f, 90.0f, 0.0f));
}

TEST(QuaternionTest, LookRotationInvertsEulerWithoutRoll) {
  // Each pitch stays within 90 degrees. Beyond that the rotated up would point below the horizon,
  // and looking along forward with the default hint would give the upright rotation instead.
  const V eulers[] = {{30.0f, 60.0f, 0.0f}, {-45.0f, 200.0f, 0.0f}, {80.0f, -10.0f, 0.0f}};
  for (const V& e : eulers) {
    SCOPED_TRACE(::testing::Message() << "Euler" << e);
    const Q q = Q::Euler(e);
    EXPECT_APPROX(Q::LookRotation(q * V::Forward()), q);
    // With the rotated up as hint, roll is recovered too.
    const Q rolled = Q::Euler(e.x, e.y, 35.0f);
    EXPECT_APPROX(Q::LookRotation(rolled * V::Forward(), rolled * V::Up()), rolled);
  }
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
  EXPECT_EQ(Q::LookRotation(V::Zero()), Q::Identity());
  // Forward parallel to up: still faces forward, as the shortest turn from +z would.
  EXPECT_APPROX(Q::LookRotation(V::Up()) * V::Forward(), V::Up());
  // The shortest turn from +z to straight up is a pitch of -90 with no yaw or roll.
  EXPECT_APPROX(Q::LookRotation(V::Up()), Q::Euler(-90.0f, 0.0f, 0.0f));
  EXPECT_APPROX(Q::LookRotation(V::Down()) * V::Forward(), V::Down());
  // Left is parallel to forward too, only reversed. Such a hint says nothing about roll, so just
  // the facing direction is checked.
  EXPECT_APPROX(Q::LookRotation(V::Right(), V::Left()) * V::Forward(), V::Right());
}

TEST(QuaternionTest, FromToRotationMapsFromOntoToByTheShortestTurn) {
  struct Case {
    V from, to;
  };
  // Opposite vectors have no single shortest turn: 180 degrees about any perpendicular axis will
  // do. The checks below therefore accept whichever axis is chosen.
  const Case cases[] = {
      {V::Forward(), V::Right()},
      {V::Up(), V::Forward()},
      {V::Right(), {1.0f, 1.0f, 0.0f}},
      {{0.0f, 0.0f, 3.0f}, {2.0f, 0.0f, 0.0f}},     // lengths are ignored
      {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},     // equal
      {V::Forward(), V::Back()},                    // opposite
      {V::Right(), V::Left()},                      // opposite along the fallback axis
      {V::Up(), V::Down()},                         // opposite
      {{1.0f, -2.0f, 0.5f}, {-1.0f, 2.0f, -0.5f}},  // opposite, off-axis
      {V::Forward(), {1e-4f, 0.0f, -1.0f}},         // nearly opposite
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    const Q q = Q::FromToRotation(c.from, c.to);
    // Three properties are needed together: unit length, from landing on to, and a turn as large
    // as the angle between the vectors. Without the last one, an extra spin about the target
    // direction would pass.
    EXPECT_NEAR(Q::Dot(q, q), 1.0f, 1e-5f);
    EXPECT_APPROX(q * c.from.Normalized(), c.to.Normalized());
    EXPECT_NEAR(Q::Angle(Q::Identity(), q), V::Angle(c.from, c.to), 1e-2f);
  }
  EXPECT_EQ(Q::FromToRotation(V::Up(), V::Up()), Q::Identity());
  EXPECT_EQ(Q::FromToRotation(V::Zero(), V::Up()), Q::Identity());
}

TEST(QuaternionTest, InverseUndoesAndNormalizedGuardsZero) {
  const Q q = Q::Euler(20.0f, -75.0f, 140.0f);
  const V v{1.0f, 2.0f, 3.0f};
  EXPECT_APPROX(Q::Inverse(q) * (q * v), v);
  EXPECT_APPROX(q * Q::Inverse(q), Q::Identity());
  // Inverse must also undo a quaternion of length 3. Negating x, y and z alone would not do: the
  // product would be 9 times the identity.
  const Q scaled{q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f};
  EXPECT_APPROX(scaled.Normalized(), q);
  EXPECT_APPROX(Q::Inverse(scaled) * scaled, Q::Identity());
  EXPECT_EQ((Q{0.0f, 0.0f, 0.0f, 0.0f}).Normalized(), Q::Identity());
}

TEST(QuaternionTest, AngleBetweenRotations) {
  // At 0.01 degrees the dot product of the two quaternions rounds to 1 in float, so an angle taken
  // from its arc cosine would come out as 0 and miss the tolerance.
  const float angles[] = {0.0f, 0.01f, 1.0f, 45.0f, 179.0f, 180.0f};
  const Q base = Q::Euler(10.0f, 20.0f, 30.0f);
  for (const float a : angles) {
    SCOPED_TRACE(a);
    // Multiplying on the left adds the turn after base, so the two differ by a degrees whatever
    // base is.
    const Q turned = Q::AngleAxis(a, {1.0f, -2.0f, 0.5f}) * base;
    EXPECT_NEAR(Q::Angle(base, turned), a, 2e-3f);
    EXPECT_NEAR(Q::Angle(turned, base), a, 2e-3f);
  }
  EXPECT_NEAR(Q::Angle(base, Negated(base)), 0.0f, 1e-3f);
  // 270 degrees one way is 90 the other.
  EXPECT_NEAR(Q::Angle(Q::Identity(), Q::AngleAxis(270.0f, V::Up())), 90.0f, 1e-3f);
}

TEST(QuaternionTest, LerpAndSlerpTakeTheShortWay) {
  const Q a = Q::Identity();
  // Same rotation as AngleAxis(90, Up) but in the other hemisphere (dot < 0).
  const Q b = Negated(Q::AngleAxis(90.0f, V::Up()));
  // The sign of b has to be evened out before blending; otherwise the path runs the 270 degree way
  // round and its middle is not at 45. At t = 0.5 Lerp and Slerp agree, so both share this
  // expectation.
  const Q halfway = Q::AngleAxis(45.0f, V::Up());
  EXPECT_APPROX(Q::Lerp(a, b, 0.5f), halfway);
  EXPECT_APPROX(Q::Slerp(a, b, 0.5f), halfway);
  const V expected = V{1.0f, 0.0f, 1.0f}.Normalized();
  EXPECT_APPROX(Q::Lerp(a, b, 0.5f) * V::Forward(), expected);
}

TEST(QuaternionTest, InterpolationClampsTAndSlerpHasConstantSpeed) {
  const Q a = Q::Euler(0.0f, 10.0f, 0.0f);
  const Q b = Q::Euler(0.0f, 130.0f, 0.0f);
  EXPECT_APPROX(Q::Lerp(a, b, -1.0f), a);
  EXPECT_APPROX(Q::Lerp(a, b, 2.0f), b);
  EXPECT_APPROX(Q::Slerp(a, b, -1.0f), a);
  EXPECT_APPROX(Q::Slerp(a, b, 2.0f), b);
  // Equal steps of t must give equal angles: t = 0.25 lands on 10 + 30 = 40 degrees. Lerp is left
  // out because it moves unevenly between its ends.
  for (const float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
    SCOPED_TRACE(t);
    EXPECT_APPROX(Q::Slerp(a, b, t), Q::Euler(0.0f, 10.0f + 120.0f * t, 0.0f));
  }
  // Past the end the turn goes on at the same rate: 10 + 120 * 1.5 = 190.
  EXPECT_APPROX(Q::SlerpUnclamped(a, b, 1.5f), Q::Euler(0.0f, 190.0f, 0.0f));
  // Nearly equal inputs must not divide by a vanishing sine.
  const Q c = Q::Euler(0.0f, 10.0001f, 0.0f);
  EXPECT_APPROX(Q::Slerp(a, c, 0.5f), a);
  EXPECT_APPROX(Q::Slerp(a, a, 0.5f), a);
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostMaxDegrees) {
  const Q from = Q::Identity();
  const Q to = Q::AngleAxis(90.0f, V::Up());
  EXPECT_APPROX(Q::RotateTowards(from, to, 30.0f), Q::AngleAxis(30.0f, V::Up()));
  // A step that reaches or passes the target returns the target itself, hence the exact
  // comparison.
  EXPECT_EQ(Q::RotateTowards(from, to, 90.0f), to);
  EXPECT_EQ(Q::RotateTowards(from, to, 500.0f), to);
  EXPECT_EQ(Q::RotateTowards(to, to, 5.0f), to);
  EXPECT_APPROX(Q::RotateTowards(from, to, -30.0f), Q::AngleAxis(-30.0f, V::Up()));
  // Moving away stops at the opposite rotation, 180 degrees from the target. Winding on freely
  // would end at 90 + 1000 = 1090, which is only 10 degrees from it.
  EXPECT_NEAR(Q::Angle(Q::RotateTowards(from, to, -1000.0f), to), 180.0f, 1e-2f);
}

TEST(QuaternionTest, ApproximatelyTreatsNegationAsEqual) {
  const Q q = Q::Euler(12.0f, 34.0f, 56.0f);
  EXPECT_TRUE(Approximately(q, Negated(q), 1e-6f));
  // Operator == compares components, so it tells q and -q apart although they rotate alike.
  EXPECT_FALSE(q == Negated(q));
  EXPECT_FALSE(Approximately(q, Q::Euler(12.0f, 34.5f, 56.0f), 1e-4f));
}

}  // namespace
}  // namespace tarn
