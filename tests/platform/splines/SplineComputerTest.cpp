/*
 * Tests path geometry in world space, the validation of points authored in scene JSON, and
 * unusable points set by code at run time. The tests edit the public points or the transforms
 * above them and query again at once, so each answer has to reflect the current state without a
 * frame in between. Authored faults come back as a list of JSON paths, run-time faults go to the
 * log.
 */
#include "platform/splines/SplineComputer.h"

#include <gtest/gtest.h>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/scene/Transform.h"
#include "tests/platform/camera/ExpectNear.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class SplineComputerTest : public SceneFixture {};

TEST_F(SplineComputerTest, PointsAreLocalAndThePathFollowsItsObjectAndItsEdits) {
  GameObject& rig = Make("Rig");
  rig.GetTransform().SetPosition({10, 0, 0});
  rig.GetTransform().SetRotation(Quaternion::AngleAxis(90, Vector3::Up()));
  rig.GetTransform().SetLocalScale({2, 2, 2});
  auto& spline = Make("Path", &rig.GetTransform()).AddComponent<SplineComputer>();
  spline.interpolation = SplineInterpolation::Linear;
  spline.points = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};

  // Turned a quarter to the right and doubled: local forward is world right.
  EXPECT_FLOAT_EQ(spline.Length(), 4.0f);
  // Distance 3 uses up the first segment's 2 world units and goes 1 into the second, halfway:
  // local (0.5, 0, 1), doubled and turned to (2, 0, -1), plus the rig's x of 10.
  ExpectNear(spline.EvaluatePosition(1.0f), {11, 0, 0});
  ExpectNear(spline.EvaluatePosition(3.0f), {12, 0, -1});
  ExpectNear(spline.EvaluateDirection(3.0f), {0, 0, -1});

  rig.GetTransform().SetPosition({0, 5, 0});
  ExpectNear(spline.EvaluatePosition(0.0f), {0, 5, 0});
  rig.GetTransform().SetLocalScale({1, 1, 1});
  EXPECT_FLOAT_EQ(spline.Length(), 2.0f);
  // The new segment adds 3 along z, 2 + 3 = 5; closing adds the way from (1, 0, 4) back to the
  // origin, sqrt(1 + 16).
  spline.points.push_back({1, 0, 4});
  EXPECT_FLOAT_EQ(spline.Length(), 5.0f);
  spline.closed = true;
  EXPECT_NEAR(spline.Length(), 5.0f + std::sqrt(17.0f), 1e-4f);
}

TEST_F(SplineComputerTest, TooFewOrTooFarApartAuthoredPointsAreAProblemOfTheFile) {
  content.WriteBuild({"Main"});
  // Far apart: a curve whose points each fit a float but whose steps do not, straight
  // segments that each fit but add up to more, and a path just inside the range; then a
  // refused point.
  content.Write("scenes/Main.json", R"({"objects": [
    {"name": "One", "components": [{"type": "SplineComputer", "points": [[1, 0, 0], [1, 0, 0]]}]},
    {"name": "Filled by code", "components": [{"type": "SplineComputer"}]},
    {"name": "Good", "components": [{"type": "SplineComputer", "points": [[0, 0, 0], [1, 0, 0]]}]},
    {"name": "Wide", "components": [{"type": "SplineComputer",
      "points": [[0, 0, 0], [3e38, 0, 0], [-3e38, 0, 0]]}]},
    {"name": "Long", "components": [{"type": "SplineComputer", "interpolation": "Linear",
      "points": [[0, 0, 0], [2e38, 0, 0], [0, 0, 0]]}]},
    {"name": "Huge", "components": [{"type": "SplineComputer", "points": [[0, 0, 0], [1e38, 0, 0]]}]},
    {"name": "Bad point", "components": [{"type": "SplineComputer", "points": [[0, 0, 0], [1, 0]]}]}
  ]})");
  // Problems follow the order of the objects, hence the indices 0, 3, 4 and 6 below. An absent
  // points list is no problem, as code may still fill it.
  Content checked(content.Root());
  Engine scratch;
  const ProblemList problems = checked.CheckAll(scratch);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].path, "/objects/0/components/0/points");
  EXPECT_EQ(problems[0].message, "a spline needs at least two distinct points, has 1");
  // A float ends near 3.4e38: the second step of "Wide" spans 6e38 and the segments of "Long" add
  // up to 4e38, while "Huge" stays at 1e38.
  const std::string tooLong =
      "the path through these points is too long: its length does not fit a float";
  EXPECT_EQ(problems[1].path, "/objects/3/components/0/points");
  EXPECT_EQ(problems[1].message, tooLong);
  EXPECT_EQ(problems[2].path, "/objects/4/components/0/points");
  EXPECT_EQ(problems[2].message, tooLong);
  // A refused point is reported once: the count of distinct points is not judged on the
  // default left in its place.
  EXPECT_EQ(problems[3].path, "/objects/6/components/0/points/1");
  EXPECT_EQ(problems[3].message, "expected [x, y, z], got a list of 2 items");
}

TEST_F(SplineComputerTest, TooFewPointsAreReportedOnceUntilFixed) {
  GameObject& o = Make("Track");
  o.GetTransform().SetPosition({1, 2, 3});
  auto& spline = o.AddComponent<SplineComputer>();
  spline.points = {{4, 0, 0}, {4, 0, 0}};
  Step(3);
  ASSERT_EQ(log.Errors(),
            std::vector<std::string>{"SplineComputer needs at least two distinct points, has 1"});
  EXPECT_EQ(log.Entries().back().object, "Track");
  EXPECT_EQ(log.Entries().back().component, "SplineComputer");
  EXPECT_FALSE(spline.Usable());
  EXPECT_EQ(spline.Length(), 0.0f);
  // Without a usable path the first point is the answer, in world space: (4, 0, 0) + (1, 2, 3).
  ExpectNear(spline.EvaluatePosition(2.0f), {5, 2, 3});

  spline.points.push_back({5, 0, 0});
  EXPECT_TRUE(spline.Usable());
  // With no points left, the object's own position is returned. No frame runs here: the query
  // itself finds the fault and logs it.
  spline.points.clear();
  ExpectNear(spline.EvaluatePosition(2.0f), {1, 2, 3});
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(log.Errors().back(), "SplineComputer needs at least two distinct points, has 0");
}

}  // namespace
}  // namespace tarn::test
