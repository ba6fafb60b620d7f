// Recognisers and a joystick authored in a scene, played by an input file on both kinds
// of device.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/input/SwipeRecognizer.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class AuthoredGesturesTest : public SceneFixture, public testing::WithParamInterface<bool> {};

TEST_P(AuthoredGesturesTest, ScriptedSwipesAndTapsReachTheirWiring) {
  content.WriteBuild({"Gestures"});
  content.Write("scenes/Gestures.json", R"({"objects": [
    {"id": "probe", "name": "Probe", "components": [{"type": "ProbeComponent", "label": "p"}]},
    {"name": "Input", "components": [
      {"type": "SwipeRecognizer", "minimumDistance": 0.2, "maximumDuration": 1,
       "onSwipeUp": [{"target": "#probe:ProbeComponent", "call": "Take", "arg": 0}],
       "onSwipeLeft": [{"target": "#probe:ProbeComponent", "call": "Take", "arg": 3}]},
      {"type": "TapRecognizer", "maximumMovement": 0.01, "maximumDuration": 0.2,
       "onTap": [{"target": "#probe:ProbeComponent", "call": "Ping"}]},
      {"type": "Joystick", "area": [0, 0, 300, 300], "radius": 50}]}
  ]})");
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Gestures")) << ErrorText();

  const bool touch = GetParam();
  InputProblemList problems;
  auto script =
      std::make_shared<InputScript>(InputScript::Parse(InputScript::DeviceLine(touch) + R"(
{"frame": 5, "kind": "swipe", "from": [540, 600], "to": [540, 1100], "frames": 6}
{"frame": 20, "kind": "swipe", "from": [900, 900], "to": [300, 800], "frames": 6}
{"frame": 30, "kind": "swipe", "from": [540, 600], "to": [540, 700], "frames": 6}
{"frame": 40, "kind": "tap", "x": 500, "y": 500}
{"frame": 50, "kind": "swipe", "from": [100, 100], "to": [100, 200], "frames": 4}
)",
                                                       problems));
  ASSERT_TRUE(problems.empty());
  InputScript::Play(script, engine);

  Step(54);  // the last swipe has its finger more than the radius up
  EXPECT_EQ(engine.GetInput().Joystick(), (Vector2{0, 1}));
  Step(10);
  EXPECT_EQ(Calls().With("p.Take"), (std::vector<std::string>{"p.Take:0", "p.Take:3"}));
  EXPECT_EQ(Calls().Count("p.Ping"), 1);
  EXPECT_EQ(engine.GetInput().Joystick(), Vector2::Zero());
  EXPECT_EQ(ErrorText(), "");
}

INSTANTIATE_TEST_SUITE_P(TouchAndMouse, AuthoredGesturesTest, testing::Bool());

}  // namespace
}  // namespace tarn::test
