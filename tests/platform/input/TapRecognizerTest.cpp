#include "platform/input/TapRecognizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/input/GestureFixture.h"

namespace tarn::test {
namespace {

class TapRecognizerTest : public GestureFixture {
 protected:
  TapRecognizerTest() : tap(Make("Taps").AddComponent<TapRecognizer>()) {
    connection = tap.onTap.AddListener([this](Vector2 p) { taps.push_back(p); });
  }

  TapRecognizer& tap;
  std::vector<Vector2> taps;
  Connection connection;
};

// Defaults: at most 0.03 of the shorter side (32.4 of 1080 pixels) away from where the
// finger went down, lifted within 0.3 s (18 frames of 1/60 s).
TEST_F(TapRecognizerTest, ATapStaysCloseAndShort) {
  struct Case {
    std::vector<Vector2> path;  // down at the first point, moved to each next, lifted at the last
    bool tap;
  };
  const Case cases[] = {
      {{{500, 500}}, true},
      {{{500, 500}, {530, 500}}, true},
      {{{500, 500}, {520, 520}, {500, 500}}, true},
      {{{500, 500}, {533, 500}}, false},
      {{{500, 500}, {540, 500}, {500, 500}}, false},  // back in place, but it went too far
      {std::vector<Vector2>(17, {500, 500}), true},
      {std::vector<Vector2>(19, {500, 500}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "path of " << c.path.size() << " ending at " << c.path.back().x);
    taps.clear();
    Down(0, c.path[0]);
    for (size_t i = 1; i < c.path.size(); ++i) Move(0, c.path[i]);
    Up(0, c.path.back());
    if (c.tap) {
      EXPECT_EQ(taps, std::vector<Vector2>{c.path.back()});
    } else {
      EXPECT_TRUE(taps.empty());
    }
  }
}

TEST_F(TapRecognizerTest, AClickBetweenTwoFramesIsATapAndACancelIsNot) {
  Down(0, {10, 10});
  Touch(0, TouchPhase::Canceled, {10, 10});
  Step();
  EXPECT_TRUE(taps.empty());

  engine.GetInput().SetTouchSupported(false);
  Mouse({70, 80}, true);
  Mouse({70, 80}, false);
  Step();
  EXPECT_EQ(taps, (std::vector<Vector2>{Vector2{70, 80}}));
}

TEST_F(TapRecognizerTest, AMouseButtonHeldBeforeItListenedIsNoTap) {
  engine.GetInput().SetTouchSupported(false);
  tap.SetEnabled(false);
  Mouse({10, 10}, true);
  Step();
  tap.SetEnabled(true);
  Step();
  Mouse({10, 10}, false);
  Step();
  EXPECT_TRUE(taps.empty());
  Mouse({10, 10}, true);
  Step();
  Mouse({10, 10}, false);
  Step();
  EXPECT_EQ(taps, std::vector<Vector2>{Vector2(10, 10)});
}

}  // namespace
}  // namespace tarn::test
