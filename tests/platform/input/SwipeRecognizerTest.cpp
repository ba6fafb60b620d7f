#include "platform/input/SwipeRecognizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/input/GestureFixture.h"

namespace tarn::test {
namespace {

class SwipeRecognizerTest : public GestureFixture {
 protected:
  SwipeRecognizerTest() : swipe(Make("Swipes").AddComponent<SwipeRecognizer>()) {
    kept.push_back(swipe.onSwipe.AddListener([this](Vector2 d) { deltas.push_back(d); }));
    const char* names[] = {"up", "right", "down", "left"};
    Event<>* events[] = {&swipe.onSwipeUp, &swipe.onSwipeRight, &swipe.onSwipeDown,
                         &swipe.onSwipeLeft};
    for (int i = 0; i < 4; ++i)
      kept.push_back(events[i]->AddListener([this, n = names[i]] { directions.push_back(n); }));
  }

  // Two fingers go down together at one point, one moves right and one left, and they
  // lift in one frame.
  void SwipeApart() {
    Touch(0, TouchPhase::Began, {500, 500});
    Touch(1, TouchPhase::Began, {500, 500});
    Step();
    Touch(0, TouchPhase::Moved, {900, 500});
    Touch(1, TouchPhase::Moved, {100, 500});
    Step();
    Touch(0, TouchPhase::Ended, {900, 500});
    Touch(1, TouchPhase::Ended, {100, 500});
    Step();
  }

  SwipeRecognizer& swipe;
  std::vector<Vector2> deltas;
  std::vector<std::string> directions;
  std::vector<Connection> kept;
};

// The default minimum is 0.1 of the shorter side (108 pixels of 1080); the default
// longest swipe is 0.5 s, 30 frames of 1/60 s from going down to lifting (a drag of
// n moving frames lifts n + 1 frames after going down).
TEST_F(SwipeRecognizerTest, ClassifiesByDistanceDurationAndSector) {
  struct Case {
    Vector2 move;
    int frames;             // frames of movement between going down and lifting
    const char* direction;  // null: no swipe
  };
  const Case cases[] = {
      {{0, 300}, 5, "up"},      {{300, 0}, 5, "right"},    {{0, -300}, 5, "down"},
      {{-300, 0}, 5, "left"},   {{0, 108}, 5, "up"},       {{0, 107}, 5, nullptr},
      {{0, 300}, 28, "up"},     {{0, 300}, 30, nullptr},   {{200, 200}, 5, "up"},
      {{200, -200}, 5, "down"}, {{-200, -200}, 5, "down"}, {{-200, 200}, 5, "up"},
      {{201, 200}, 5, "right"}, {{-201, -200}, 5, "left"}, {{150, -149}, 5, "right"},
  };
  const Vector2 start{540, 900};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "move " << c.move.x << ", " << c.move.y << " over " << c.frames);
    deltas.clear();
    directions.clear();
    Drag(0, start, start + c.move, c.frames);
    if (c.direction == nullptr) {
      EXPECT_TRUE(directions.empty());
      EXPECT_TRUE(deltas.empty());
    } else {
      EXPECT_EQ(directions, std::vector<std::string>{c.direction});
      ASSERT_EQ(deltas.size(), 1u);
      EXPECT_EQ(deltas[0], c.move);
    }
  }
}

TEST_F(SwipeRecognizerTest, JudgesEachFingerAtItsLiftOnly) {
  // The net movement counts, not the way there; a canceled touch is no swipe.
  Down(0, {100, 100});
  Move(0, {100, 600});
  Move(0, {400, 600});
  EXPECT_TRUE(directions.empty());
  Up(0, {400, 600});
  EXPECT_EQ(directions, std::vector<std::string>{"up"});

  Down(1, {100, 100});
  Move(1, {100, 600});
  Touch(1, TouchPhase::Canceled, {100, 600});
  Step();
  EXPECT_EQ(directions.size(), 1u);

  // Two fingers lifting together are two swipes.
  SwipeApart();
  EXPECT_EQ(directions, (std::vector<std::string>{"up", "right", "left"}));
}

TEST_F(SwipeRecognizerTest, FollowsItsSettingsAndItsEnabledState) {
  swipe.minimumDistance = 0.5f;  // 540 pixels
  Drag(0, {0, 0}, {0, 500}, 3);
  EXPECT_TRUE(directions.empty());
  swipe.maximumDuration = 0.1f;
  Drag(0, {0, 0}, {0, 600}, 10);
  EXPECT_TRUE(directions.empty());
  Drag(0, {0, 0}, {0, 600}, 3);
  EXPECT_EQ(directions, std::vector<std::string>{"up"});

  swipe.SetEnabled(false);
  Drag(0, {0, 0}, {0, 600}, 3);
  EXPECT_EQ(directions.size(), 1u);
  swipe.SetEnabled(true);
  Drag(0, {0, 0}, {0, 600}, 3);
  EXPECT_EQ(directions.size(), 2u);
}

// The ways the recognizer is switched off and on again.
struct Switch {
  const char* name;
  void (*set)(SwipeRecognizer&, bool on);
};
const Switch kSwitches[] = {
    {"enabled", [](SwipeRecognizer& r, bool on) { r.SetEnabled(on); }},
    {"active", [](SwipeRecognizer& r, bool on) { r.GetGameObject().SetActive(on); }},
};

TEST_F(SwipeRecognizerTest, SwitchedOffByAnOnSwipeListenerItRaisesNoDirection) {
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.name);
    deltas.clear();
    directions.clear();
    Connection off = swipe.onSwipe.AddListener([&](Vector2) { s.set(swipe, false); });
    // Two fingers lifting together: the second is not judged either.
    SwipeApart();
    EXPECT_EQ(deltas, std::vector<Vector2>{Vector2(400, 0)});
    EXPECT_TRUE(directions.empty());
    off.Disconnect();
    s.set(swipe, true);
  }
}

TEST_F(SwipeRecognizerTest, AFingerDownBeforeItListenedIsNoSwipe) {
  struct Case {
    const char* name;
    std::function<void()> before;  // before the finger goes down
    std::function<void()> during;  // while it is held
  };
  const Case cases[] = {
      {"enabled while held", [&] { swipe.SetEnabled(false); }, [&] { swipe.SetEnabled(true); }},
      {"activated while held", [&] { swipe.GetGameObject().SetActive(false); },
       [&] { swipe.GetGameObject().SetActive(true); }},
      {"off and on while held", [] {},
       [&] {
         swipe.SetEnabled(false);
         swipe.SetEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directions.clear();
    c.before();
    Down(0, {100, 100});
    Move(0, {100, 300});
    c.during();
    Move(0, {100, 500});
    Up(0, {100, 600});
    EXPECT_TRUE(directions.empty());
    // The next press is its own again.
    Drag(0, {100, 100}, {100, 600}, 3);
    EXPECT_EQ(directions, std::vector<std::string>{"up"});
  }

  // One made while the finger is held ignores it too.
  Down(3, {100, 100});
  auto& late = Make("Late").AddComponent<SwipeRecognizer>();
  int lateSwipes = 0;
  Connection c = late.onSwipe.AddListener([&](Vector2) { ++lateSwipes; });
  Move(3, {100, 500});
  Up(3, {100, 600});
  EXPECT_EQ(lateSwipes, 0);
  Drag(3, {100, 100}, {100, 600}, 3);
  EXPECT_EQ(lateSwipes, 1);
}

}  // namespace
}  // namespace tarn::test
