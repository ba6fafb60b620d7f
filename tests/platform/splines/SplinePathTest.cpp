/*
 * Checks the geometry that maps a distance along a path to a position and a direction, without
 * engine or scene. Build takes the points, whether the path is closed and the interpolation, and
 * At then answers for any distance. Polylines have exact expected values, while curves are
 * compared with shapes whose lengths and places are known by symmetry or by summing small steps.
 * The last test covers repeated, single and missing points.
 */
#include "platform/splines/SplinePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"
#include "tests/platform/camera/ExpectNear.h"

namespace tarn::test {
namespace {

struct Expected {
  float distance;
  Vector3 position;
  Vector3 direction;
};

// The trace names the distance, so a failing row can be told from the others.
void ExpectPlaces(const SplinePath& path, const std::vector<Expected>& table) {
  for (const Expected& e : table) {
    SCOPED_TRACE(testing::Message() << "distance " << e.distance);
    const SplineSample at = path.At(e.distance);
    ExpectNear(at.position, e.position);
    ExpectNear(at.direction, e.direction);
  }
}

TEST(SplinePathTest, AnOpenPolylineIsMeasuredAlongItsSegmentsAndClampedAtItsEnds) {
  SplinePath path;
  const std::vector<Vector3> points = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
  path.Build(points, false, SplineInterpolation::Linear);
  EXPECT_FLOAT_EQ(path.Length(), 7.0f);
  const Vector3 x{1, 0, 0};
  const Vector3 y{0, 1, 0};
  // The legs are 3 and 4 long, so 5 lies 2 units up the second. Distances outside 0 to 7 give the
  // nearest end point and keep the direction of the segment there.
  ExpectPlaces(path, {{-2.0f, {0, 0, 0}, x},
                      {0.0f, {0, 0, 0}, x},
                      {1.5f, {1.5f, 0, 0}, x},
                      {3.0f, {3, 0, 0}, y},  // a corner heads along the segment it starts
                      {5.0f, {3, 2, 0}, y},
                      {7.0f, {3, 4, 0}, y},
                      {9.0f, {3, 4, 0}, y}});
}

TEST(SplinePathTest, AClosedPathWrapsDistancesBothWays) {
  SplinePath path;
  const std::vector<Vector3> square = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
  path.Build(square, true, SplineInterpolation::Linear);
  EXPECT_FLOAT_EQ(path.Length(), 8.0f);
  const Vector3 back{0, 0, -1};
  // Closing adds a fourth side, so the length is 8 and both -1 and 15 read as 7. A distance of 8
  // is the start again and already heads along the first side.
  ExpectPlaces(path, {{7.0f, {0, 0, 1}, back},
                      {-1.0f, {0, 0, 1}, back},
                      {15.0f, {0, 0, 1}, back},
                      {8.0f, {0, 0, 0}, {1, 0, 0}},
                      {5.0f, {1, 0, 2}, {-1, 0, 0}}});
}

TEST(SplinePathTest, ACurveThroughEvenlySpacedPointsOnALineIsThatLine) {
  SplinePath path;
  const std::vector<Vector3> points = {{0, 1, 0}, {0, 1, 2}, {0, 1, 4}, {0, 1, 6}};
  path.Build(points, false, SplineInterpolation::CatmullRom);
  EXPECT_NEAR(path.Length(), 6.0f, 1e-4f);
  const Vector3 z{0, 0, 1};
  // The distances 0 and 5.5 fall in the first and last segments, where an open curve has no
  // neighbour on one side; it must neither bend nor change pace there.
  ExpectPlaces(path, {{0.0f, {0, 1, 0}, z}, {0.7f, {0, 1, 0.7f}, z}, {5.5f, {0, 1, 5.5f}, z}});
}

// Eight points evenly round a circle: by symmetry every segment has the same length, the
// points lie at whole eighths of the length and each segment's middle on its bisector.
TEST(SplinePathTest, AClosedCurveThroughACircleOfPointsPassesThemAtKnownDistances) {
  constexpr float kRadius = 5.0f;
  const auto onCircle = [](float degrees, float radius) {
    return Vector3{radius * std::cos(degrees * kDeg2Rad), 0, radius * std::sin(degrees * kDeg2Rad)};
  };
  std::vector<Vector3> points;
  for (float k = 0; k < 8; ++k) points.push_back(onCircle(45.0f * k, kRadius));
  SplinePath path;
  path.Build(points, true, SplineInterpolation::CatmullRom);
  const float length = path.Length();
  // The curve passes through the points but only approximates the circle between them, hence a
  // tolerance of one percent.
  EXPECT_NEAR(length, 2 * kPi * kRadius, 0.01f * 2 * kPi * kRadius);

  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(testing::Message() << "eighth " << i);
    const auto k = static_cast<float>(i);
    const SplineSample at = path.At(length * k / 8.0f);
    ExpectNear(at.position, points[i], 1e-3f);
    // Travelling anticlockwise seen from above: along the circle's tangent there.
    ExpectNear(at.direction, onCircle(45.0f * k + 90.0f, 1.0f), 1e-3f);
    const Vector3 middle = path.At(length * (k + 0.5f) / 8.0f).position;
    // Only the angle matters here, so a unit circle serves for comparison; the distance from the
    // centre is checked separately below.
    EXPECT_NEAR(Vector3::Angle(middle, onCircle(45.0f * k + 22.5f, 1.0f)), 0.0f, 0.05f);
    EXPECT_NEAR(middle.Magnitude(), kRadius, 0.01f * kRadius);
  }
}

// Unevenly spaced points give segments of very different lengths; equal steps of distance
// must still be equal lengths of path.
TEST(SplinePathTest, EqualStepsOfDistanceAreEqualLengthsOnAnUnevenCurve) {
  // The gaps run from about 0.54 to about 6.2, so stepping evenly through the segments instead of
  // along the length would give very uneven chords.
  const std::vector<Vector3> points = {
      {0, 0, 0}, {0.5f, 0, 0.2f}, {6, 0, 3}, {7, 0, 9}, {2, 0, 10}};
  SplinePath path;
  path.Build(points, false, SplineInterpolation::CatmullRom);
  const float length = path.Length();
  constexpr int kSteps = 400;
  const float step = length / kSteps;
  float chords = 0.0f;
  Vector3 previous = path.At(0.0f).position;
  for (int k = 1; k <= kSteps; ++k) {
    const Vector3 here = path.At(step * static_cast<float>(k)).position;
    const float chord = Vector3::Distance(previous, here);
    // A chord is slightly shorter than the arc it spans; with 400 steps the difference stays well
    // within one percent.
    EXPECT_NEAR(chord, step, 0.01f * step) << "step " << k;
    chords += chord;
    previous = here;
  }
  // The sum ties the equal steps to the reported length: the whole path is covered, with nothing
  // skipped or walked twice.
  EXPECT_NEAR(chords, length, 0.001f * length);
  ExpectNear(path.At(length).position, points.back());

  // It passes through every point.
  for (const Vector3& p : points) {
    float nearest = 1e9f;
    // The samples lie a 4000th of the length apart, so a point on the path is at most half of that
    // from its nearest sample.
    for (float k = 0; k <= 4000; ++k)
      nearest = std::fmin(nearest, Vector3::Distance(path.At(length * k / 4000.0f).position, p));
    EXPECT_LT(nearest, 0.01f) << p.x << ", " << p.z;
  }
}

TEST(SplinePathTest, RepeatedPointsAreDroppedAndTooFewMakeAPathOfNoLength) {
  SplinePath path;
  const std::vector<Vector3> repeated = {{1, 0, 0}, {1, 0, 0}, {3, 0, 0}, {3, 0, 0}, {1, 0, 0}};
  path.Build(repeated, true, SplineInterpolation::CatmullRom);
  // The five points come down to (1, 0, 0) and (3, 0, 0); the last one equals the first, which the
  // closed path returns to anyway.
  EXPECT_EQ(path.PointCount(), 2u);
  EXPECT_NEAR(path.Length(), 4.0f, 1e-3f);  // there and back along the line
  ExpectNear(path.At(1.0f).position, {2, 0, 0}, 1e-3f);

  const std::vector<Vector3> one = {{1, 2, 3}, {1, 2, 3}};
  // Building again on the same object replaces the earlier path entirely.
  path.Build(one, false, SplineInterpolation::Linear);
  EXPECT_EQ(path.PointCount(), 1u);
  EXPECT_EQ(path.Length(), 0.0f);
  EXPECT_EQ(path.At(5.0f).position, (Vector3{1, 2, 3}));
  // With no points at all there is still an answer, the origin, so At needs no check beforehand.
  path.Build({}, false, SplineInterpolation::Linear);
  EXPECT_EQ(path.At(5.0f).position, Vector3::Zero());
}

}  // namespace
}  // namespace tarn::test
