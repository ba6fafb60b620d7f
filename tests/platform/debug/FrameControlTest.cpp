#include "platform/debug/FrameControl.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace tarn::test {
namespace {

// The run loop as tarn-play turns it: a frame only when the control lets one through.
int Turns(Engine& engine, FrameControl& control, int turns) {
  int ran = 0;
  for (int i = 0; i < turns; ++i) {
    if (!control.TakeFrame()) continue;
    engine.Frame(0.02f);
    ++ran;
  }
  return ran;
}

TEST(FrameControlTest, APauseHoldsEveryClockAndAStepRunsOneOrdinaryFrame) {
  Engine engine;
  FrameControl control;
  EXPECT_EQ(Turns(engine, control, 3), 3);
  control.Step();  // running: nothing to step
  control.SetPaused(true);
  const Clock before = engine.Time();
  EXPECT_EQ(Turns(engine, control, 5), 0);
  EXPECT_EQ(engine.Time().FrameCount(), before.FrameCount());
  EXPECT_EQ(engine.Time().Time(), before.Time());
  EXPECT_EQ(engine.Time().UnscaledTime(), before.UnscaledTime());

  control.Step();
  control.Step();  // asked twice before the loop came round: still one frame
  EXPECT_EQ(Turns(engine, control, 4), 1);
  EXPECT_EQ(engine.Time().FrameCount(), before.FrameCount() + 1);
  EXPECT_FLOAT_EQ(engine.Time().DeltaTime(), 0.02f);
  EXPECT_EQ(engine.Time().TimeScale(), 1.0f);  // the game's scale is left alone

  control.Step();
  control.SetPaused(false);  // a step asked for while paused does not outlive the pause
  control.SetPaused(true);
  EXPECT_EQ(Turns(engine, control, 2), 0);
  control.SetPaused(false);
  EXPECT_EQ(Turns(engine, control, 2), 2);
}

}  // namespace
}  // namespace tarn::test
