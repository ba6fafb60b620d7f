/*
 * Checks how touches and mouse events turn into per-frame gesture reports. The fixture starts
 * listening in its constructor and stores what it hears in a list, which the tests then read by
 * index. A test pushes events, runs frames with Step or with the one-frame helpers, and compares
 * the fingers, phases and deltas reported. The list grows through a whole test, so adding or
 * removing a frame early on shifts the index of the reports checked later.
 */
#include "platform/input/Gestures.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/input/GestureFixture.h"

namespace tarn::test {
namespace {

class GesturesTest : public GestureFixture {
 protected:
  GesturesTest() {
    connection = Gestures::Of(engine).AddListener([this](const GestureReport& r) {
      reports.push_back(r);
      frames.push_back(engine.Time().FrameCount());
    });
  }

  std::vector<GestureReport> reports;
  // Filled together with reports, so frames[i] is the engine's frame count at the moment
  // reports[i] was heard.
  std::vector<uint64_t> frames;
  Connection connection;
};

TEST_F(GesturesTest, ReportsEveryFrameWhileFingersTouchWithTheirAverageDelta) {
  Touch(0, TouchPhase::Began, {100, 100});
  Touch(1, TouchPhase::Began, {300, 300});
  Step();
  ASSERT_EQ(reports.size(), 1u);
  // The report of a frame already holds that frame's sample.
  EXPECT_EQ(frames[0], engine.Time().FrameCount());
  ASSERT_EQ(reports[0].fingers.size(), 2u);
  EXPECT_EQ(reports[0].fingers[1].id, 1);
  EXPECT_EQ(reports[0].fingers[1].phase, TouchPhase::Began);
  EXPECT_EQ(reports[0].screenDelta, Vector2::Zero());

  Touch(0, TouchPhase::Moved, {110, 100});
  Touch(1, TouchPhase::Moved, {300, 330});
  Step();
  ASSERT_EQ(reports.size(), 2u);
  // The fingers moved by (10, 0) and (0, 30), and the sum (10, 30) over two fingers gives (5, 15).
  EXPECT_EQ(reports[1].screenDelta, (Vector2{5, 15}));
  const GestureFinger& second = reports[1].fingers[1];
  EXPECT_EQ(second.position, (Vector2{300, 330}));
  EXPECT_EQ(second.delta, (Vector2{0, 30}));
  EXPECT_EQ(second.startPosition, (Vector2{300, 300}));
  EXPECT_FLOAT_EQ(second.age, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(second.farthest, 30.0f);

  // A still finger is reported too; one lifting is listed in its last frame.
  Up(0, {110, 100});
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2].fingers[0].phase, TouchPhase::Ended);
  EXPECT_EQ(reports[2].fingers[1].phase, TouchPhase::Stationary);
  Step();
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[3].fingers.size(), 1u);
  Up(1, {300, 330});
  Step(3);
  // The frame of the lift gives the fifth report; the three frames after it have no finger and add
  // none.
  EXPECT_EQ(reports.size(), 5u);
  EXPECT_EQ(Gestures::Of(engine).Current(), nullptr);

  // The same finger id going down again starts afresh.
  Down(1, {500, 500});
  ASSERT_EQ(reports.size(), 6u);
  EXPECT_EQ(reports[5].fingers[0].startPosition, (Vector2{500, 500}));
  EXPECT_EQ(reports[5].fingers[0].age, 0.0f);

  connection.Disconnect();
  Move(1, {510, 500});
  EXPECT_EQ(reports.size(), 6u);
  // Current() goes on following the fingers with this listener gone: 510 - 500 gives the delta of
  // 10.
  ASSERT_NE(Gestures::Of(engine).Current(), nullptr);
  EXPECT_EQ(Gestures::Of(engine).Current()->screenDelta, (Vector2{10, 0}));
}

TEST_F(GesturesTest, TheLeftMouseButtonIsTheFingerWithoutATouchScreen) {
  engine.GetInput().SetTouchSupported(false);
  Mouse({50, 60});
  Step();
  EXPECT_TRUE(reports.empty());  // moving without the button is no finger

  Mouse({50, 60}, true);
  Step();
  Mouse({80, 20});
  Step();
  Step();
  Mouse({80, 20}, false);
  Step();
  Step();
  // Press, move, rest and release give one report each; the last Step has no finger left to
  // report.
  ASSERT_EQ(reports.size(), 4u);
  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                               TouchPhase::Ended};
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(reports[i].fingers.size(), 1u);
    EXPECT_EQ(reports[i].fingers[0].id, Gestures::kMouseFinger);
    EXPECT_EQ(reports[i].fingers[0].phase, phases[i]) << i;
    EXPECT_EQ(reports[i].fingers[0].startPosition, (Vector2{50, 60}));
  }
  EXPECT_EQ(reports[1].screenDelta, (Vector2{30, -40}));
  // Age is 0 in the frame of the press, and the release comes three frames later.
  EXPECT_FLOAT_EQ(reports[3].fingers[0].age, 3.0f / 60.0f);

  // A click between two frames is one report that begins and ends at once.
  Mouse({200, 200}, true);
  Mouse({200, 200}, false);
  Step(2);
  ASSERT_EQ(reports.size(), 5u);
  EXPECT_EQ(reports[4].fingers[0].phase, TouchPhase::Ended);
  EXPECT_EQ(reports[4].fingers[0].age, 0.0f);

  // A release and a new press between two frames: the old finger ends, a new one begins.
  Mouse({300, 300}, true);
  Step();
  Mouse({310, 300}, false);
  Mouse({310, 300}, true);
  Step(2);
  // The two steps add one report each: the first ends the old finger, the second begins the new
  // one, which starts at 310 and not at the old press's 300.
  ASSERT_EQ(reports.size(), 8u);
  EXPECT_EQ(reports[6].fingers[0].phase, TouchPhase::Ended);
  EXPECT_EQ(reports[7].fingers[0].phase, TouchPhase::Began);
  EXPECT_EQ(reports[7].fingers[0].startPosition, (Vector2{310, 300}));
}

TEST_F(GesturesTest, TheMouseIsNoFingerOnATouchScreen) {
  // The fixture's constructor has declared a touch screen, so even a held left button gives no
  // report.
  Mouse({50, 60}, true);
  Step(2);
  EXPECT_TRUE(reports.empty());
}

TEST_F(GesturesTest, AFailingListenerIsLoggedAndTheOthersStillHear) {
  Connection failing = Gestures::Of(engine).AddListener(
      [](const GestureReport&) { throw std::runtime_error("no luck"); });
  int heard = 0;
  // Added after the failing listener, while the fixture's own was added before it, so listeners on
  // both sides of the throw are checked.
  Connection after = Gestures::Of(engine).AddListener([&heard](const GestureReport&) { ++heard; });
  Down(0, {1, 1});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_NE(ErrorText().find("A gesture listener failed: no luck"), std::string::npos)
      << ErrorText();
}

}  // namespace
}  // namespace tarn::test
