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

class AuthoredGesturesTest : public SceneFixture, public testing::WithParamInterface<bool> {
 protected:
  // Loads a scene of `objects` and plays `lines` on a touch screen or with a mouse; a
  // scene "Next" of `nextObjects` may be loaded later.
  void Play(const std::string& objects, const std::string& lines,
            const std::string& nextObjects = "") {
    content.WriteBuild({"Gestures", "Next"});
    content.Write("scenes/Gestures.json", "{\"objects\": [" + objects + "]}");
    content.Write("scenes/Next.json", "{\"objects\": [" + nextObjects + "]}");
    UseContent();
    ASSERT_TRUE(engine.LoadSceneNow("Gestures")) << ErrorText();
    InputProblemList problems;
    auto script = std::make_shared<InputScript>(
        InputScript::Parse(InputScript::DeviceLine(GetParam()) + "\n" + lines, problems));
    ASSERT_TRUE(problems.empty()) << problems.front().ToString("in");
    InputScript::Play(script, engine);
  }
  // "component.event arg" of every event raised so far.
  std::vector<std::string> Raised() const {
    std::vector<std::string> out;
    for (const Json& r : TraceOf("event"))
      out.push_back(r["component"].get<std::string>() + "." + r["event"].get<std::string>() +
                    (r.contains("arg") ? " " + r["arg"].dump() : ""));
    return out;
  }
};

TEST_P(AuthoredGesturesTest, ScriptedSwipesAndTapsReachTheirWiring) {
  Play(R"(
    {"id": "probe", "name": "Probe", "components": [{"type": "ProbeComponent", "label": "p"}]},
    {"name": "Input", "components": [
      {"type": "SwipeRecognizer", "minimumDistance": 0.2, "maximumDuration": 1,
       "onSwipeUp": [{"target": "#probe:ProbeComponent", "call": "Take", "arg": 0}],
       "onSwipeLeft": [{"target": "#probe:ProbeComponent", "call": "Take", "arg": 3}]},
      {"type": "TapRecognizer", "maximumMovement": 0.01, "maximumDuration": 0.2,
       "onTap": [{"target": "#probe:ProbeComponent", "call": "Ping"}]},
      {"type": "Joystick", "area": [0, 0, 300, 300], "radius": 50}]})",
       R"(
{"frame": 5, "kind": "swipe", "from": [540, 600], "to": [540, 1100], "frames": 6}
{"frame": 20, "kind": "swipe", "from": [900, 900], "to": [300, 800], "frames": 6}
{"frame": 30, "kind": "swipe", "from": [540, 600], "to": [540, 700], "frames": 6}
{"frame": 40, "kind": "tap", "x": 500, "y": 500}
{"frame": 50, "kind": "swipe", "from": [100, 100], "to": [100, 200], "frames": 4}
)");
  Step(54);  // the last swipe has its finger more than the radius up
  EXPECT_EQ(engine.GetInput().Joystick(), (Vector2{0, 1}));
  Step(10);
  EXPECT_EQ(Calls().With("p.Take"), (std::vector<std::string>{"p.Take:0", "p.Take:3"}));
  EXPECT_EQ(Calls().Count("p.Ping"), 1);
  EXPECT_EQ(engine.GetInput().Joystick(), Vector2::Zero());
  EXPECT_EQ(ErrorText(), "");
}

// The first of two taps a frame apart lifts where it went down before the second goes down.
TEST_P(AuthoredGesturesTest, TapsAFrameApartAreTwoTaps) {
  Play(
      R"({"name": "Input", "components": [{"type": "SwipeRecognizer"}, {"type": "TapRecognizer"}]})",
      R"({"frame": 20, "kind": "tap", "x": 208, "y": 960}
{"frame": 21, "kind": "tap", "x": 872, "y": 960})");
  Step(30);
  EXPECT_EQ(Raised(), (std::vector<std::string>{"TapRecognizer.onTap [208.0,960.0]",
                                                "TapRecognizer.onTap [872.0,960.0]"}));
}

// A press that moves before the next frame: the swipe and the joystick count from where
// it went down, not from where it first showed.
TEST_P(AuthoredGesturesTest, AFlickCountsFromWhereItWentDown) {
  Play(R"({"name": "Input", "components": [{"type": "SwipeRecognizer"}, {"type": "TapRecognizer"},
         {"type": "Joystick", "area": [0, 0, 540, 1000]}]})",
       GetParam() ? R"(
{"frame": 30, "kind": "touch", "finger": 0, "phase": "began", "x": 208, "y": 960}
{"frame": 30, "kind": "touch", "finger": 0, "phase": "moved", "x": 872, "y": 960}
{"frame": 40, "kind": "touch", "finger": 0, "phase": "ended", "x": 872, "y": 960})"
                  : R"(
{"frame": 30, "kind": "mouse", "x": 208, "y": 960, "button": 0, "down": true}
{"frame": 30, "kind": "mouse", "x": 872, "y": 960}
{"frame": 40, "kind": "mouse", "button": 0, "down": false})");
  Step(32);
  EXPECT_EQ(engine.GetInput().Joystick(), (Vector2{1, 0}));
  Step(10);
  EXPECT_EQ(Raised(), (std::vector<std::string>{"SwipeRecognizer.onSwipe [664.0,0.0]",
                                                "SwipeRecognizer.onSwipeRight"}));
  EXPECT_EQ(engine.GetInput().Joystick(), Vector2::Zero());
}

// A finger held across a scene load is not the new scene's to judge.
TEST_P(AuthoredGesturesTest, AFingerHeldAcrossASceneLoadIsNoGestureOfTheNewScene) {
  Play(
      R"({"name": "Empty"})",
      R"({"frame": 3, "kind": "swipe", "from": [540, 600], "to": [540, 1100], "frames": 6}
{"frame": 15, "kind": "tap", "x": 500, "y": 500, "frames": 5}
{"frame": 25, "kind": "swipe", "from": [540, 600], "to": [540, 1100], "frames": 6}
{"frame": 40, "kind": "tap", "x": 500, "y": 500})",
      R"({"name": "Input", "components": [{"type": "SwipeRecognizer"}, {"type": "TapRecognizer"}]})");
  Step(4);
  engine.LoadScene("Next");  // at the end of frame 5, while the first swipe is held
  Step(12);
  engine.LoadScene("Next");  // again at the end of frame 17, while the tap is held
  Step(30);
  EXPECT_EQ(Raised(), (std::vector<std::string>{"SwipeRecognizer.onSwipe [0.0,500.0]",
                                                "SwipeRecognizer.onSwipeUp",
                                                "TapRecognizer.onTap [500.0,500.0]"}));
}

INSTANTIATE_TEST_SUITE_P(TouchAndMouse, AuthoredGesturesTest, testing::Bool());

}  // namespace
}  // namespace tarn::test
