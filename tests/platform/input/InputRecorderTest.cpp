#include "platform/input/InputRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"

namespace tarn::test {
namespace {

// What a frame's reader sees of the input.
struct Sample {
  std::vector<Touch> touches;
  Vector3 mouse;
  bool left = false;
  bool leftDown = false;
  bool space = false;
  bool spaceDown = false;
  bool spaceUp = false;
  float horizontal = 0.0f;
  Vector2 joystick;
  friend bool operator==(const Sample&, const Sample&) = default;
};

// Plays `script` for `frames` frames on what `scene` makes, recording into `recording`
// when given.
std::vector<Sample> Play(const std::string& script, int frames, std::string* recording,
                         const std::function<void(Engine&)>& scene = {}) {
  InputProblemList problems;
  auto parsed = std::make_shared<const InputScript>(InputScript::Parse(script, problems));
  EXPECT_TRUE(problems.empty()) << problems.front().message;
  Engine engine;
  if (scene) scene(engine);
  InputScript::Play(parsed, engine);
  std::ostringstream out;
  std::unique_ptr<InputRecorder> recorder;
  if (recording != nullptr) recorder = std::make_unique<InputRecorder>(engine, out);
  std::vector<Sample> samples;
  for (int i = 0; i < frames; ++i) {
    engine.Frame(1.0f / 60.0f);
    const Input& in = engine.GetInput();
    samples.push_back({in.Touches(), in.MousePosition(), in.GetMouseButton(0),
                       in.GetMouseButtonDown(0), in.GetKey("space"), in.GetKeyDown("space"),
                       in.GetKeyUp("space"), in.GetAxis("Horizontal"), in.Joystick()});
  }
  if (recording != nullptr) {
    EXPECT_TRUE(recorder->Good());
    *recording = out.str();
  }
  return samples;
}

// Conveniences, a touch that begins and ends in one frame (its end waits a frame), two
// fingers at once, keys and buttons pressed and released between two frames, the mouse
// and the joystick: the recording plays back to the same samples, in raw records only.
TEST(InputRecorderTest, ARecordingReplaysToTheSameSamples) {
  const std::string script = R"(
{"kind": "device", "touch": true}
{"frame": 2, "kind": "tap", "x": 100, "y": 200, "frames": 0}
{"frame": 4, "kind": "swipe", "from": [500, 400], "to": [500, 1000], "frames": 5}
{"frame": 6, "kind": "touch", "finger": 3, "phase": "began", "x": 10.5, "y": 20.25, "pressure": 0.5, "type": 2}
{"frame": 9, "kind": "touch", "finger": 3, "phase": "canceled", "x": 11, "y": 21}
{"frame": 12, "kind": "key", "key": "space", "down": true}
{"frame": 12, "kind": "key", "key": "space", "down": false}
{"frame": 13, "kind": "key", "key": "d", "down": true}
{"frame": 20, "kind": "key", "key": "d", "down": false}
{"frame": 14, "kind": "mouse", "x": 300, "y": 301, "button": 0, "down": true}
{"frame": 15, "kind": "mouse", "button": 0, "down": false}
{"frame": 16, "kind": "joystick", "x": 0.25, "y": -1}
{"frame": 18, "kind": "joystick", "x": 0, "y": 0}
)";
  std::string recording;
  const std::vector<Sample> original = Play(script, 30, &recording);
  EXPECT_EQ(recording.rfind(R"({"kind":"device","touch":true})", 0), 0u) << recording;
  EXPECT_EQ(recording.find("tap"), std::string::npos) << recording;
  EXPECT_EQ(recording.find("swipe"), std::string::npos) << recording;
  EXPECT_EQ(recording.find("time"), std::string::npos) << recording;
  const std::vector<Sample> replayed = Play(recording, 30, nullptr);
  ASSERT_EQ(replayed.size(), original.size());
  for (size_t i = 0; i < original.size(); ++i)
    EXPECT_TRUE(replayed[i] == original[i]) << "frame " << i + 1;
  // The samples did move: the comparison is not between two empty runs.
  EXPECT_FALSE(original[4].touches.empty());
  EXPECT_TRUE(original[11].spaceDown && original[11].spaceUp);
  EXPECT_GT(original[18].horizontal, 0.0f);
}

// With frame times, every frame's delta is written, frames without events too, and reads
// back as the very delta the engine stepped by.
TEST(InputRecorderTest, FrameTimesAreRecordedForEveryFrame) {
  const float deltas[] = {1.0f / 60.0f, 0.1f, 0.0071f, 1.0f / 3.0f, 0.04f};
  Engine engine;
  std::ostringstream out;
  InputRecorder recorder(engine, out, true);
  for (float dt : deltas) {
    if (dt == 0.0071f) engine.GetInput().Push(KeyEvent{0, true});
    engine.Frame(dt);
  }
  ASSERT_TRUE(recorder.Good());
  InputProblemList problems;
  const InputScript script = InputScript::Parse(out.str(), problems);
  ASSERT_TRUE(problems.empty()) << problems.front().message;
  ASSERT_EQ(script.FrameTimes().size(), std::size(deltas)) << out.str();
  for (size_t i = 0; i < std::size(deltas); ++i)
    EXPECT_EQ(static_cast<float>(script.FrameSeconds(i + 1).value_or(0.0)), deltas[i]) << i;
  ASSERT_EQ(script.Entries().size(), 1u);
  EXPECT_EQ(script.Entries()[0].frame, 3u);
}

// The on-screen joystick's value comes from the touches, which a replay plays again: it is
// not recorded, so recording a replay gives the recording itself.
TEST(InputRecorderTest, TheOnScreenJoystickIsNotRecorded) {
  const std::string script = R"(
{"kind": "device", "touch": true}
{"frame": 5, "kind": "touch", "finger": 0, "phase": "began", "x": 100, "y": 100}
{"frame": 6, "kind": "touch", "finger": 0, "phase": "moved", "x": 150, "y": 100}
{"frame": 8, "kind": "touch", "finger": 0, "phase": "ended", "x": 150, "y": 100}
)";
  const auto stick = [](Engine& engine) { engine.CreateObject("Stick").AddComponent<Joystick>(); };
  std::string recording;
  const std::vector<Sample> original = Play(script, 12, &recording, stick);
  std::string again;
  const std::vector<Sample> replayed = Play(recording, 12, &again, stick);
  EXPECT_EQ(again, recording);
  EXPECT_EQ(recording.find("joystick"), std::string::npos) << recording;
  EXPECT_EQ(original[6].joystick, (Vector2{0.5f, 0.0f}));
  EXPECT_TRUE(replayed == original);
}

}  // namespace
}  // namespace tarn::test
