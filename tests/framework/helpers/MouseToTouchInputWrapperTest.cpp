/*
 * Checks the touch view that the wrapper gives over an engine's input, with and without a touch
 * screen. With touch support the real touches pass through unchanged; without it a pressed left
 * mouse button becomes a single touch. Events are pushed first and show up once the engine has run
 * a frame.
 */
#include "framework/helpers/MouseToTouchInputWrapper.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Engine.h"
#include "tests/support/FingerEvent.h"

namespace tarn {
namespace {

using test::Finger;

using Wrapper = MouseToTouchInputWrapper;

TEST(MouseToTouchInputWrapper, OnATouchScreenPassesTheTouchesThroughAndIgnoresTheMouse) {
  Engine engine;
  Input& input = engine.GetInput();
  input.SetTouchSupported(true);
  input.Push(Finger(3, TouchPhase::Began, 10, 20));
  input.Push(Finger(5, TouchPhase::Began, 30, 40));
  input.Push(MouseEvent{Vector2{500, 500}, 0, true});
  engine.Frame(0.1f);

  ASSERT_EQ(Wrapper::TouchCount(engine), 2);
  EXPECT_EQ(Wrapper::GetTouch(engine, 0), input.GetTouch(0));
  EXPECT_EQ(Wrapper::GetTouch(engine, 1), input.GetTouch(1));
  EXPECT_EQ(Wrapper::Touches(engine), input.Touches());
  EXPECT_EQ(Wrapper::GetTouch(engine, 1).fingerId, 5);
  EXPECT_THROW(Wrapper::GetTouch(engine, 2), std::out_of_range);
  // Ignoring the mouse applies to the touch list alone: the button queries still report the press.
  EXPECT_TRUE(Wrapper::GetMouseButtonDown(engine, 0));
  EXPECT_TRUE(Wrapper::GetButton(engine, "Fire1"));

  // Fingers lifted and the mouse still held: no touch is made from it.
  input.Push(Finger(3, TouchPhase::Ended, 10, 20));
  input.Push(Finger(5, TouchPhase::Ended, 30, 40));
  engine.Frame(0.1f);
  // A finger that has ended is still listed in the frame that receives its end, so a second frame
  // is needed before the count drops to 0.
  engine.Frame(0.1f);
  EXPECT_EQ(Wrapper::TouchCount(engine), 0);
  EXPECT_TRUE(Wrapper::Touches(engine).empty());
}

TEST(MouseToTouchInputWrapper, WithoutATouchScreenTheMouseMakesOneTouch) {
  Engine engine;
  Input& input = engine.GetInput();
  engine.Frame(0.1f);
  EXPECT_EQ(Wrapper::TouchCount(engine), 0);
  EXPECT_TRUE(Wrapper::Touches(engine).empty());
  // With no touch at all even index 0 throws, whereas below, once the mouse makes a touch, index 7
  // is accepted.
  EXPECT_THROW(Wrapper::GetTouch(engine, 0), std::out_of_range);

  input.Push(MouseEvent{Vector2{64, 48}, 0, true});
  engine.Frame(0.1f);
  ASSERT_EQ(Wrapper::TouchCount(engine), 1);
  // Kept as the reference that the later reads in this frame are compared with.
  const Touch touch = Wrapper::GetTouch(engine, 0);
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_EQ(touch.position, (Vector2{64, 48}));
  // Any index gives the one touch, and every way of reading it agrees within a frame.
  EXPECT_EQ(Wrapper::GetTouch(engine, 7), touch);
  ASSERT_EQ(Wrapper::Touches(engine).size(), 1u);
  EXPECT_EQ(Wrapper::Touches(engine)[0], touch);
  EXPECT_TRUE(Wrapper::GetMouseButton(engine, 0));
  EXPECT_FALSE(Wrapper::GetMouseButtonUp(engine, 0));
  EXPECT_TRUE(Wrapper::GetButtonDown(engine, "Fire1"));
  EXPECT_FALSE(Wrapper::GetButtonUp(engine, "Fire1"));
}

}  // namespace
}  // namespace tarn
