/*
 * Drives the mouse-to-touch simulation with scripted mouse events and a clock, and checks the
 * phase and movement it reports. Each table case is a list of frames played against one simulator,
 * so the state left by one frame shapes the next. Within a frame the order is fixed: advance the
 * clock, push the events, sample the input, then read the touch. Separate tests cover the full
 * touch record and the one instance kept per engine.
 */
#include "framework/helpers/SimulateTouchWithMouse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/time/Clock.h"

namespace tarn {
namespace {

// One frame: what the mouse does before it, whether the touch is read in it, and
// what the read must give.
struct Frame {
  std::vector<MouseEvent> mouse;
  float timeScale = 1.0f;
  int reads = 1;  // 0: nobody reads the touch in this frame
  // No value means that the read must give no touch, and delta is then not compared.
  std::optional<TouchPhase> phase;
  Vector2 delta;
};

struct Case {
  std::string name;
  std::vector<Frame> frames;
  bool readAtTimeZero = false;  // one read before the first frame, with the button down
};

MouseEvent Move(float x, float y) {
  return {Vector2{x, y}, std::nullopt, false};
}
MouseEvent Press() {
  return {std::nullopt, 0, true};
}
MouseEvent Release() {
  return {std::nullopt, 0, false};
}
MouseEvent RightPress() {
  return {std::nullopt, 1, true};
}

constexpr auto kBegan = TouchPhase::Began;
constexpr auto kMoved = TouchPhase::Moved;
constexpr auto kStill = TouchPhase::Stationary;
constexpr auto kEnded = TouchPhase::Ended;

// Deltas run from the position at the last evaluated read. In the unread case, reads at x = 10 and
// x = 35 give 25, and the press is seen as Moved because its own frame was not read. While the
// time scale is 0 the previous touch is returned as it was, so a release during the pause is
// followed by no touch on resume, not by Ended. A read at time zero records no position: the next
// delta is still (7, 7), measured from the origin.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"PressHoldMoveRelease",
       {{{Move(100, 50), Press()}, 1, 2, kBegan, {100, 50}},
        {{}, 1, 1, kStill, {0, 0}},
        {{Move(101, 50)}, 1, 3, kMoved, {1, 0}},
        {{Move(101.05f, 50)}, 1, 1, kStill, {0.05f, 0}},
        {{Move(90, 40), Release()}, 1, 1, kEnded, {-11.05f, -10}},
        {{}, 1, 1, std::nullopt, {0, 0}}}},
      {"MovingWithoutAButtonMakesNoTouchButIsMeasured",
       {{{Move(30, 40)}, 1, 1, std::nullopt, {}}, {{Press()}, 1, 1, kBegan, {0, 0}}}},
      {"OnlyTheLeftButtonCounts", {{{Move(5, 5), RightPress()}, 1, 1, std::nullopt, {}}}},
      {"PressAndReleaseInOneFrameShowBeganOnly",
       {{{Move(10, 10), Press(), Release()}, 1, 1, kBegan, {10, 10}},
        {{}, 1, 1, std::nullopt, {}}}},
      {"UnreadFramesAddToTheNextDeltaAndCanHideBegan",
       {{{Move(10, 0)}, 1, 1, std::nullopt, {}},
        {{Move(20, 0), Press()}, 1, 0, std::nullopt, {}},
        {{Move(35, 0)}, 1, 1, kMoved, {25, 0}}}},
      {"FrozenWhileTimeStandsStill",
       {{{Move(10, 10), Press()}, 1, 1, kBegan, {10, 10}},
        {{Move(50, 50)}, 0, 1, kBegan, {10, 10}},
        {{Release()}, 0, 1, kBegan, {10, 10}},
        {{}, 1, 1, std::nullopt, {}}}},
      {"MovementWhilePausedCountsOnResume",
       {{{Move(10, 10), Press()}, 1, 1, kBegan, {10, 10}},
        {{Move(50, 50)}, 0, 1, kBegan, {10, 10}},
        {{}, 1, 1, kMoved, {40, 40}}}},
      {"FirstReadAtTimeZeroGivesNoTouch",
       {{{}, 0, 1, std::nullopt, {}}, {{}, 1, 1, kMoved, {7, 7}}},
       true},
  };
  return cases;
}

class SimulateTouchWithMouseTable : public ::testing::TestWithParam<Case> {};

TEST_P(SimulateTouchWithMouseTable, Phases) {
  const Case& c = GetParam();
  Clock clock;
  Input input;
  SimulateTouchWithMouse sim;
  if (c.readAtTimeZero) {
    input.Push(Move(7, 7));
    input.Push(Press());
    input.Sample(0.0f);
    EXPECT_FALSE(sim.FakeTouch(clock, input).has_value());
  }
  for (size_t i = 0; i < c.frames.size(); ++i) {
    const Frame& f = c.frames[i];
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    // The scale is set before the frame begins so that it applies to this frame; at 0, game time
    // does not advance.
    clock.SetTimeScale(f.timeScale);
    clock.BeginFrame(0.25f);
    for (const MouseEvent& e : f.mouse) input.Push(e);
    input.Sample(0.25f);
    // With reads at 0 the loop is skipped and the simulator never sees this frame's mouse state.
    for (int r = 0; r < f.reads; ++r) {
      // Every read in one frame gives the same touch: the mouse is evaluated once.
      const std::optional<Touch> touch = sim.FakeTouch(clock, input);
      ASSERT_EQ(touch.has_value(), f.phase.has_value());
      // Both agree that there is no touch, so there is nothing to dereference below.
      if (!touch) continue;
      EXPECT_EQ(touch->phase, *f.phase);
      // A tolerance is needed because float differences such as 101.05 - 101 are not exact.
      EXPECT_NEAR(touch->deltaPosition.x, f.delta.x, 1e-4);
      EXPECT_NEAR(touch->deltaPosition.y, f.delta.y, 1e-4);
    }
  }
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, SimulateTouchWithMouseTable, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return param.param.name; });

TEST(SimulateTouchWithMouse, TheTouchRecordDescribesAnIndirectSingleTap) {
  Clock clock;
  Input input;
  SimulateTouchWithMouse sim;
  clock.SetTimeScale(0.5f);
  clock.BeginFrame(0.1f);
  input.Push(MouseEvent{Vector2{320, 240}, 0, true});
  input.Sample(0.1f);
  const std::optional<Touch> touch = sim.FakeTouch(clock, input);
  ASSERT_TRUE(touch.has_value());

  Touch expected;
  expected.fingerId = 0;
  expected.position = {320, 240};
  expected.rawPosition = {320, 240};
  // The first read measures from (0, 0), so the delta equals the position.
  expected.deltaPosition = {320, 240};
  // 0.1 s at a time scale of 0.5 gives 0.05 s.
  expected.deltaTime = 0.05f;  // the frame's scaled delta
  expected.tapCount = 1;
  expected.phase = TouchPhase::Began;
  expected.type = TouchType::Indirect;
  EXPECT_EQ(*touch, expected);  // pressure, radius and angles all 0
}

TEST(SimulateTouchWithMouse, OneInstancePerEngine) {
  Engine a;
  Engine b;
  // The addresses are compared, so this proves the same object is returned, not just an equal one.
  EXPECT_EQ(&SimulateTouchWithMouse::Instance(a), &SimulateTouchWithMouse::Instance(a));
  EXPECT_NE(&SimulateTouchWithMouse::Instance(a), &SimulateTouchWithMouse::Instance(b));
}

}  // namespace
}  // namespace tarn
