/*
 * Drives a SplineFollower along a straight path 10 units long and checks where it stands, which
 * way it faces and how often it raises onEndReached. The fixture wires a rider to a path before
 * any frame runs; a test then changes the public settings, advances with Step and reads the
 * rider's transform. Later tests swap in a closed curve, a missing, destroyed or overlong path,
 * and a follower loaded from scene JSON. Most expected numbers come from one unit of travel per
 * frame.
 */
#include "platform/splines/SplineFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/splines/SplineComputer.h"
#include "tests/platform/camera/ExpectNear.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

// Frames of a quarter second, so that a speed of 4 moves exactly one unit a frame.
constexpr float kDt = 0.25f;

class SplineFollowerTest : public SceneFixture {
 protected:
  // Nothing has started yet when the constructor ends, so a test can still set startPosition,
  // speed or wrapMode before its first Step and have Start use them.
  SplineFollowerTest() {
    spline = &Make("Path").AddComponent<SplineComputer>();
    spline->interpolation = SplineInterpolation::Linear;
    spline->points = {{0, 0, 0}, {10, 0, 0}};
    follower = &Make("Rider").AddComponent<SplineFollower>();
    follower->spline = spline;
    follower->speed = 4.0f;
    ends = follower->onEndReached.AddListener([this] { ++endCount; });
  }

  // Goes through the follower, so it must not be called once that component is destroyed.
  Transform& Rider() { return follower->GetTransform(); }

  SplineComputer* spline = nullptr;
  SplineFollower* follower = nullptr;
  int endCount = 0;
  Connection ends;
};

TEST_F(SplineFollowerTest, MovesAtItsSpeedInWorldUnitsFacingTheWayItGoes) {
  follower->startPosition = 0.25f;
  Step(1, kDt);  // Start places it at 2.5, the frame's update moves it on
  ExpectNear(Rider().Position(), {3.5f, 0, 0});
  ExpectNear(Rider().Forward(), {1, 0, 0});
  // A negative speed runs the path backwards and turns the rider round: two frames of 0.5 take it
  // from 3.5 to 2.5.
  follower->SetSpeed(-2.0f);
  Step(2, kDt);
  ExpectNear(Rider().Position(), {2.5f, 0, 0});
  ExpectNear(Rider().Forward(), {-1, 0, 0});

  // A scaled path is measured in the world.
  spline->GetTransform().SetLocalScale({0.5f, 1, 1});
  // The path is now 5 world units long. The distance of 2.5 is kept and grows by 1 to 3.5 in the
  // world, which is 7 in the path's local units.
  follower->SetSpeed(4.0f);
  Step(1, kDt);
  EXPECT_FLOAT_EQ(follower->Distance(), 3.5f);
  ExpectNear(Rider().Position(), {3.5f, 0, 0});
}

struct WrapCase {
  SplineWrapMode mode;
  float speed;
  int frames;
  float distance;  // where it is afterwards
  int ends;        // onEndReached raised so often
  float facing;    // x of its forward
};

class SplineWrapTest : public SplineFollowerTest, public testing::WithParamInterface<WrapCase> {};

// The path starts at the origin and runs along x, so the distance travelled is also the expected
// x. Ended is true only in Once mode after an end; the other modes go on.
TEST_P(SplineWrapTest, EachModeAtTheEnd) {
  const WrapCase& c = GetParam();
  follower->wrapMode = c.mode;
  follower->speed = c.speed;
  follower->startPosition = 0.8f;  // 8 units along, two frames from the end at 4 units a second
  Step(c.frames, kDt);
  EXPECT_NEAR(follower->Distance(), c.distance, 1e-4f);
  ExpectNear(Rider().Position(), {c.distance, 0, 0});
  EXPECT_EQ(endCount, c.ends);
  EXPECT_NEAR(Rider().Forward().x, c.facing, 1e-4f);
  EXPECT_EQ(follower->Ended(), c.mode == SplineWrapMode::Once && c.ends > 0);
}

// The start is at 8. Loop for 15 frames: 8 + 15 = 23, two laps and 3 units, so two raises.
// BackAndForth repeats every 20 units: 5 frames give 13, which folds back to 20 - 13 = 7 heading
// backwards. Speed 88 moves 22 in one frame, to 30, which is 10 after a full round trip, exactly
// on the far end, so it faces back. Speed 64 moves 16, to 24, which is 4 on the way out, so it
// faces forwards.
INSTANTIATE_TEST_SUITE_P(Modes, SplineWrapTest,
                         testing::Values(WrapCase{SplineWrapMode::Once, 4, 1, 9, 0, 1},
                                         WrapCase{SplineWrapMode::Once, 4, 2, 10, 1, 1},
                                         WrapCase{SplineWrapMode::Once, 4, 9, 10, 1, 1},
                                         WrapCase{SplineWrapMode::Once, -4, 12, 0, 1, -1},
                                         WrapCase{SplineWrapMode::Loop, 4, 2, 0, 1, 1},
                                         WrapCase{SplineWrapMode::Loop, 4, 5, 3, 1, 1},
                                         WrapCase{SplineWrapMode::Loop, 4, 15, 3, 2, 1},
                                         WrapCase{SplineWrapMode::Loop, -4, 9, 9, 1, -1},
                                         WrapCase{SplineWrapMode::BackAndForth, 4, 2, 10, 1, -1},
                                         WrapCase{SplineWrapMode::BackAndForth, 4, 5, 7, 1, -1},
                                         WrapCase{SplineWrapMode::BackAndForth, 4, 12, 0, 2, 1},
                                         WrapCase{SplineWrapMode::BackAndForth, 4, 15, 3, 2, 1},
                                         // Past both ends within one frame: one raise; back on the
                                         // end it turns, past it the heading is kept.
                                         WrapCase{SplineWrapMode::BackAndForth, 88, 1, 10, 1, -1},
                                         WrapCase{SplineWrapMode::BackAndForth, 64, 1, 4, 1, 1}));

TEST_F(SplineFollowerTest, OnceStopsUntilRestarted) {
  follower->wrapMode = SplineWrapMode::Once;
  follower->startPosition = 0.5f;
  // Five frames reach the end from 5; the other three must not raise the event again.
  Step(8, kDt);
  EXPECT_TRUE(follower->Ended());
  EXPECT_EQ(endCount, 1);
  // Restart places the rider at once, without a frame, and lets the end be raised again after five
  // more steps.
  follower->Restart();
  ExpectNear(Rider().Position(), {5, 0, 0});
  Step(5, kDt);
  EXPECT_EQ(endCount, 2);

  // A start outside 0 to 1 is read as the nearest end; one that is not a number as 0.
  follower->startPosition = 7.0f;
  follower->Restart();
  ExpectNear(Rider().Position(), {10, 0, 0});
  follower->startPosition = std::nanf("");
  follower->Restart();
  ExpectNear(Rider().Position(), {0, 0, 0});
  Step(1, kDt);
  ExpectNear(Rider().Position(), {1, 0, 0});
  // Being placed on the end by Restart does not count as reaching it, so the start read as 1 added
  // no raise.
  EXPECT_EQ(endCount, 2);
}

TEST_F(SplineFollowerTest, FollowOffDisablingAndRemovingLeaveTheObjectWhereItIs) {
  Step(2, kDt);
  ExpectNear(Rider().Position(), {2, 0, 0});
  follower->StopFollowing();
  Step(2, kDt);
  ExpectNear(Rider().Position(), {2, 0, 0});
  // It resumes from where it stopped: 2 goes to 3, with no catching up for the two frames missed.
  follower->StartFollowing();
  Step(1, kDt);
  ExpectNear(Rider().Position(), {3, 0, 0});

  follower->SetEnabled(false);
  Step(2, kDt);
  ExpectNear(Rider().Position(), {3, 0, 0});
  follower->SetEnabled(true);
  Step(1, kDt);
  ExpectNear(Rider().Position(), {4, 0, 0});

  // The transform is fetched first because it belongs to the object, which outlives the removed
  // component.
  Transform& rider = Rider();
  engine.Destroy(*follower);
  Step(3, kDt);
  ExpectNear(rider.Position(), {4, 0, 0});
  EXPECT_EQ(rider.GetGameObject().GetComponent<SplineFollower>(), nullptr);
}

TEST_F(SplineFollowerTest, TurnsAlongTheTangentOfACurve) {
  spline->interpolation = SplineInterpolation::CatmullRom;
  spline->closed = true;
  spline->points.clear();
  for (float k = 0; k < 6; ++k)
    spline->points.push_back(Quaternion::AngleAxis(60.0f * k, Vector3::Up()) * Vector3{0, 0, 3});
  // 0.125 units a frame on a circle of about radius 3 is roughly 2.4 degrees of turn; 80 frames
  // cover 10 units, a little over half the loop.
  follower->speed = 0.5f;
  std::vector<Vector3> positions;
  std::vector<Vector3> forwards;
  for (int frame = 0; frame < 80; ++frame) {
    Step(1, kDt);
    positions.push_back(Rider().Position());
    forwards.push_back(Rider().Forward());
    ExpectNear(Rider().Up(), Vector3::Up());
  }
  // A frame turns it 2 to 4 degrees: facing where it goes next is within half of that,
  // facing where it came from would be three halves off.
  for (size_t k = 0; k + 1 < positions.size(); ++k) {
    const Vector3 ahead = (positions[k + 1] - positions[k]).Normalized();
    EXPECT_GT(Vector3::Dot(forwards[k], ahead), 0.9992f) << "frame " << k;
  }
}

TEST_F(SplineFollowerTest, WithoutASplineItReportsOnceAndStartsWhenGivenOne) {
  follower->spline = nullptr;
  follower->startPosition = 0.5f;
  Step(3, kDt);
  ASSERT_EQ(log.Errors(), std::vector<std::string>{"SplineFollower has no spline to follow"});
  EXPECT_EQ(log.Entries().back().object, "Rider");
  EXPECT_EQ(log.Entries().back().component, "SplineFollower");
  ExpectNear(Rider().Position(), {0, 0, 0});

  follower->spline = spline;
  // The frame that first finds a spline only places the rider, at 0.5 * 10 = 5; movement begins
  // with the next one.
  Step(1, kDt);
  ExpectNear(Rider().Position(), {5, 0, 0});
  Step(1, kDt);
  ExpectNear(Rider().Position(), {6, 0, 0});

  // A destroyed spline reads as none.
  engine.Destroy(spline->GetGameObject());
  // One more unit is still travelled after Destroy, 6 to 7, and then the rider stays put while the
  // missing spline is logged a second time.
  Step(3, kDt);
  EXPECT_EQ(log.Errors().size(), 2u);
  ExpectNear(Rider().Position(), {7, 0, 0});
}

TEST_F(SplineFollowerTest, APathTooLongForAFloatIsReportedOnceAndNotFollowed) {
  // Set by code, the path is found too long when it is built: no end is reached over and
  // over in one step.
  spline->interpolation = SplineInterpolation::CatmullRom;
  // The step from 3e38 to -3e38 spans 6e38, beyond a float. The path's own component logs this,
  // and the follower adds no error of its own.
  spline->points = {{0, 0, 0}, {3e38f, 0, 0}, {-3e38f, 0, 0}};
  follower->speed = 3e38f;
  Step(3, kDt);
  ASSERT_EQ(log.Errors(), std::vector<std::string>{"SplineComputer: the path through these "
                                                   "points is too long: its length does not "
                                                   "fit a float"});
  EXPECT_EQ(log.Entries().back().object, "Path");
  EXPECT_FALSE(spline->Usable());
  EXPECT_EQ(endCount, 0);
  ExpectNear(Rider().Position(), {0, 0, 0});

  // Points that fit, but an object that carries them past the range, are the same.
  spline->points = {{0, 0, 0}, {1e38f, 0, 0}};
  EXPECT_TRUE(spline->Usable());
  // Scaling by 8 stretches 1e38 to 8e38. Usable notices the changed transform and logs the fault
  // without a frame running.
  spline->GetTransform().SetLocalScale({8, 1, 1});
  EXPECT_FALSE(spline->Usable());
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(SplineFollowerTest, ADisabledOrInactiveSplineStillDescribesItsPath) {
  spline->SetEnabled(false);
  spline->GetGameObject().SetActive(false);
  Step(3, kDt);
  ExpectNear(Rider().Position(), {3, 0, 0});
  EXPECT_EQ(ErrorText(), "");
}

TEST_F(SplineFollowerTest, AnAuthoredFollowerRaisesItsWiredEndEvent) {
  content.WriteBuild({"Track"});
  content.Write("scenes/Track.json", R"({"objects": [
    {"id": "path", "name": "Path", "position": [0, 1, 0], "components": [
      {"type": "SplineComputer", "interpolation": "Linear", "points": [[0, 0, 0], [0, 0, 2]]}]},
    {"id": "probe", "name": "Probe", "components": [{"type": "ProbeComponent", "label": "p"}]},
    {"name": "Cart", "components": [
      {"type": "SplineFollower", "spline": "#path", "speed": 4, "wrapMode": "BackAndForth",
       "startPosition": 0.5,
       "onEndReached": [{"target": "#probe:ProbeComponent", "call": "Ping"}]}]}
  ]})");
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Track")) << ErrorText();
  // The authored path is 2 units long and the cart starts in its middle, at 1. One frame takes it
  // to the far end for the first Ping, two more bring it back to the start for the second. The
  // fixture's endCount listens to another follower, so the probe's calls are counted instead.
  Step(1, kDt);
  ExpectNear(engine.Find("Cart")->GetTransform().Position(), {0, 1, 2});
  Step(2, kDt);
  ExpectNear(engine.Find("Cart")->GetTransform().Position(), {0, 1, 0});
  EXPECT_EQ(Calls().Count("p.Ping"), 2);
  EXPECT_EQ(TraceOf("event").size(), 2u);
  EXPECT_EQ(ErrorText(), "");
}

}  // namespace
}  // namespace tarn::test
