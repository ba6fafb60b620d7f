#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/time/Clock.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Whatever delta or scale comes in, a frame ends, takes at most the capped number of
// physics steps and leaves the clock finite (a NaN or infinite delta, or a scale of
// 1e30, used to spin the fixed-step loop for ever).
TEST(ClockTest, EveryFrameEndsWithBoundedSteps) {
  struct Case {
    const char* name;
    float delta;
    float scale;
    bool usable;
    int steps;  // taken in the frame
  };
  const Case cases[] = {
      {"normal", 0.05f, 1.0f, true, 2},
      {"NaN delta", kNaN, 1.0f, false, 0},
      {"infinite delta", kInf, 1.0f, false, 0},
      {"negative delta", -1.0f, 1.0f, false, 0},
      {"huge scale", 1.0f / 60, 1e30f, true, 50},
      {"huge delta", 1e30f, 1.0f, true, 50},
      {"NaN scale is ignored", 0.05f, kNaN, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clock clock;
    clock.SetTimeScale(c.scale);
    EXPECT_EQ(clock.BeginFrame(c.delta), c.usable);
    int steps = 0;
    while (clock.TakeFixedStep()) ++steps;
    EXPECT_EQ(steps, c.steps);
    EXPECT_TRUE(std::isfinite(clock.Time()));
    EXPECT_LE(clock.TimeScale(), Clock::kMaxTimeScale);
    // The next ordinary frame is ordinary again: the dropped time does not linger.
    clock.SetTimeScale(1.0f);
    clock.BeginFrame(0.02f);
    steps = 0;
    while (clock.TakeFixedStep()) ++steps;
    EXPECT_LE(steps, 2);
  }
}

TEST(ClockTest, SettingsOutsideTheirRangeAreRefused) {
  Clock clock;
  for (float step : {0.0f, -0.02f, kNaN, kInf, 1e-9f}) clock.SetFixedDeltaTime(step);
  EXPECT_EQ(clock.FixedDeltaTime(), 0.02f);
  clock.SetMaxFixedSteps(0);
  EXPECT_EQ(clock.MaxFixedSteps(), 50);
  clock.SetMaxFixedSteps(3);
  clock.BeginFrame(1.0f);
  int steps = 0;
  while (clock.TakeFixedStep()) ++steps;
  EXPECT_EQ(steps, 3);
  clock.SetTimeScale(-4.0f);
  EXPECT_EQ(clock.TimeScale(), 0.0f);
}

class EngineFrameTest : public SceneFixture {};

// The engine runs a frame with a bad delta as a frame of 0 s and says so once.
TEST_F(EngineFrameTest, BadDeltaRunsAsAnEmptyFrameAndIsLoggedOnce) {
  Make("A").AddComponent<ProbeComponent>();
  engine.Time().SetTimeScale(1e30f);
  Step(1, kNaN);
  Step(1, kInf);
  Step(1, 1.0f / 60);
  EXPECT_EQ(log.Errors().size(), 1u) << ErrorText();
  EXPECT_EQ(Calls().Count("A.Update"), 3);
  EXPECT_EQ(Calls().Count("A.FixedUpdate"), engine.Time().MaxFixedSteps());
  EXPECT_TRUE(std::isfinite(engine.Time().Time()));
}

}  // namespace
}  // namespace tarn::test
