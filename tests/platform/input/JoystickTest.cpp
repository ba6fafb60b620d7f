#include "platform/input/Joystick.h"

#include <gtest/gtest.h>

#include "tests/platform/input/GestureFixture.h"

namespace tarn::test {
namespace {

class JoystickTest : public GestureFixture {
 protected:
  JoystickTest() : stick(Make("Stick").AddComponent<Joystick>()) {
    stick.area = {0, 0, 500, 500};
    stick.radius = 100;
  }

  Vector2 Shared() { return engine.GetInput().Joystick(); }

  Joystick& stick;
};

TEST_F(JoystickTest, APressInItsAreaDrivesTheSharedValueUntilItLifts) {
  Down(0, {100, 100});
  EXPECT_TRUE(stick.Held());
  EXPECT_EQ(stick.Value(), Vector2::Zero());

  Move(0, {150, 80});
  EXPECT_EQ(stick.Value(), (Vector2{0.5f, -0.2f}));
  // The shared value follows from the next frame's sample, like any device's.
  EXPECT_EQ(Shared(), Vector2::Zero());
  Step();
  EXPECT_EQ(Shared(), (Vector2{0.5f, -0.2f}));

  // Beyond the radius, and outside the area, it is clamped to length 1.
  Move(0, {700, 900});
  EXPECT_FLOAT_EQ(stick.Value().Magnitude(), 1.0f);
  EXPECT_FLOAT_EQ(stick.Value().x, 0.6f);
  EXPECT_FLOAT_EQ(stick.Value().y, 0.8f);

  Up(0, {700, 900});
  EXPECT_FALSE(stick.Held());
  EXPECT_EQ(stick.Value(), Vector2::Zero());
  Step();
  EXPECT_EQ(Shared(), Vector2::Zero());
}

TEST_F(JoystickTest, OnlyThePressThatBeganInItsAreaTakesIt) {
  // Began outside, then moved in: not its own.
  Down(0, {600, 100});
  Move(0, {100, 100});
  Move(0, {200, 100});
  EXPECT_FALSE(stick.Held());
  EXPECT_EQ(stick.Value(), Vector2::Zero());

  // A second finger inside takes it; a third one meanwhile changes nothing.
  Down(1, {250, 250});
  Down(2, {260, 260});
  Move(2, {400, 260});
  EXPECT_EQ(stick.Value(), Vector2::Zero());
  Move(1, {250, 200});
  EXPECT_EQ(stick.Value(), (Vector2{0, -0.5f}));
  Up(0, {200, 100});
  EXPECT_TRUE(stick.Held());

  // Disabled while held: released at once.
  stick.SetEnabled(false);
  EXPECT_FALSE(stick.Held());
  Step();
  EXPECT_EQ(Shared(), Vector2::Zero());
}

TEST_F(JoystickTest, AFingerDownBeforeItListenedNeverDrivesIt) {
  stick.SetEnabled(false);
  Down(0, {100, 100});
  stick.SetEnabled(true);
  Move(0, {150, 100});
  EXPECT_FALSE(stick.Held());
  EXPECT_EQ(stick.Value(), Vector2::Zero());
  // Nor after it was switched off and on while holding it.
  Down(1, {200, 200});
  Move(1, {250, 200});
  EXPECT_EQ(stick.Value(), (Vector2{0.5f, 0}));
  stick.SetEnabled(false);
  stick.SetEnabled(true);
  Move(1, {300, 200});
  EXPECT_FALSE(stick.Held());
  EXPECT_EQ(stick.Value(), Vector2::Zero());
}

TEST_F(JoystickTest, TheMouseDrivesItAndAScriptedValueWinsItsFrame) {
  engine.GetInput().SetTouchSupported(false);
  Mouse({100, 100}, true);
  Step();
  Mouse({100, 200});
  Step();
  EXPECT_EQ(stick.Value(), (Vector2{0, 1}));
  // A scripted record is fed at the next frame's input stage, after the joystick's push.
  engine.GetInput().Push(JoystickEvent{{-1, 0}});
  Step();
  EXPECT_EQ(Shared(), (Vector2{-1, 0}));
  // The joystick pushes again only when its own value changes.
  Mouse({100, 150});
  Step(2);
  EXPECT_EQ(Shared(), (Vector2{0, 0.5f}));
  Mouse({100, 150}, false);
  Step(2);
  EXPECT_EQ(Shared(), Vector2::Zero());
}

}  // namespace
}  // namespace tarn::test
