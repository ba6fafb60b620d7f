/*
 * Checks how device events become the state a frame reads. Events queue up through Push, one
 * Sample call with the frame's length in seconds turns them into touches, buttons, keys, axes and
 * the joystick value, and the getters report that state until the next Sample. Changes that cannot
 * show together wait, in order, for a later sample, which is why tests often sample again without
 * pushing. Most tests share the fixture's Input across their steps, so the order of those steps
 * matters; the last one runs the same path through an Engine's stages.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/KeyNames.h"

namespace tarn {
namespace {

TouchEvent Finger(int finger, TouchPhase phase, float x, float y) {
  TouchEvent e;
  e.finger = finger;
  e.phase = phase;
  e.position = {x, y};
  return e;
}

// The lookup result is dereferenced unchecked, so the name has to be one that KeyNames knows.
KeyEvent KeyPress(const char* name, bool down) {
  return {*KeyNames::Index(name), down};
}

class InputTest : public ::testing::Test {
 protected:
  // Without touch support the pushed touches never show up, so the touch tests depend on this
  // call.
  void SetUp() override { input.SetTouchSupported(true); }
  Input input;
};

TEST_F(InputTest, TwoTouchesBeginInOneFrameAndKeepTheirOrder) {
  // The ids go in as 3, then 1, to show that touches are indexed by arrival and not sorted by
  // finger id.
  input.Push(Finger(3, TouchPhase::Began, 100, 200));
  input.Push(Finger(1, TouchPhase::Began, 500, 600));
  input.Sample(0.1f);
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  for (const Touch& t : input.Touches()) {
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.deltaPosition, Vector2::Zero());
    EXPECT_EQ(t.tapCount, 1);
    EXPECT_EQ(t.rawPosition, t.position);
  }

  // Finger 3 gets no event here and so turns Stationary, while finger 1 reports its step since the
  // last sample: (510 - 500, 580 - 600) = (10, -20).
  input.Push(Finger(1, TouchPhase::Moved, 510, 580));
  input.Sample(0.1f);
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(1).deltaPosition, Vector2(10, -20));
  EXPECT_FLOAT_EQ(input.GetTouch(1).deltaTime, 0.1f);

  input.Push(Finger(3, TouchPhase::Ended, 100, 200));
  input.Sample(0.1f);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_FLOAT_EQ(input.GetTouch(1).deltaTime, 0.1f);
  // An ended touch stays listed for the one sample that shows Ended. This sample drops it, so
  // finger 1 slides from index 1 to index 0 and index 1 is out of range; an index is no lasting
  // identity for a finger.
  input.Sample(0.1f);
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_THROW(input.GetTouch(1), std::out_of_range);
}

// A touch that begins and ends between two frames still shows Began where it went down,
// then Ended a frame later; a second quick tap at the same spot counts as a double tap.
TEST_F(InputTest, ATapWithinOneFrameShowsBeganThenEndedAndCountsRepeats) {
  // Each pass uses three samples: Began, Ended, then no touch. The second press is therefore
  // sampled 0.2 seconds after the first lift, soon enough to count as a repeat, and the expected
  // tapCount equals the loop counter.
  for (int tap = 1; tap <= 2; ++tap) {
    input.Push(Finger(0, TouchPhase::Began, 300, 300));
    input.Push(Finger(0, TouchPhase::Moved, 305, 300));
    input.Push(Finger(0, TouchPhase::Ended, 306, 300));
    input.Sample(0.1f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(300, 300));
    EXPECT_EQ(input.GetTouch(0).tapCount, tap);
    input.Sample(0.1f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(306, 300));
    // The move to 305 never gets a sample of its own: it is folded into the lift, so the delta
    // runs from the press to the lift, 306 - 300 = 6.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(6, 0));
    input.Sample(0.1f);
    EXPECT_EQ(input.TouchCount(), 0);
  }
  input.Sample(1.0f);  // too late to count as a repeat
  input.Push(Finger(0, TouchPhase::Began, 300, 300));
  input.Sample(0.1f);
  EXPECT_EQ(input.GetTouch(0).tapCount, 1);
}

// Changes of one finger between two frames: each frame shows one change, where it
// happened, and what follows it waits for the next frame.
TEST_F(InputTest, AFingersChangesBetweenFramesAreSeenWhereTheyHappened) {
  struct Seen {
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
  };
  // There may be more entries in seen than in frames. The extra samples get no new events and show
  // what earlier ones held back.
  struct Case {
    const char* name;
    std::vector<std::vector<TouchEvent>> frames;  // pushed before each sample
    std::vector<Seen> seen;                       // the finger in each sample
  };
  // The points lie 664 apart in x. The move in the second case reports that as its delta, while
  // the new press at b in the first case reports zero, since a new touch does not measure from the
  // old one.
  const Vector2 a{208, 960};
  const Vector2 b{872, 960};
  const Case cases[] = {
      {"a lift and the next press",
       {{Finger(0, TouchPhase::Began, a.x, a.y)},
        {Finger(0, TouchPhase::Ended, a.x, a.y), Finger(0, TouchPhase::Began, b.x, b.y)}},
       {{TouchPhase::Began, a, {}}, {TouchPhase::Ended, a, {}}, {TouchPhase::Began, b, {}}}},
      {"a press and a move",
       {{Finger(0, TouchPhase::Began, a.x, a.y), Finger(0, TouchPhase::Moved, b.x, b.y)}},
       {{TouchPhase::Began, a, {}}, {TouchPhase::Moved, b, b - a}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input in;
    // SetUp prepared only the fixture's own input, so each case's fresh one needs touch support
    // too.
    in.SetTouchSupported(true);
    for (size_t i = 0; i < c.seen.size(); ++i) {
      if (i < c.frames.size())
        for (const TouchEvent& e : c.frames[i]) in.Push(e);
      in.Sample(0.1f);
      // This has to be an ASSERT: GetTouch(0) throws when there is no touch.
      ASSERT_EQ(in.TouchCount(), 1) << "frame " << i + 1;
      EXPECT_EQ(in.GetTouch(0).phase, c.seen[i].phase) << "frame " << i + 1;
      EXPECT_EQ(in.GetTouch(0).position, c.seen[i].position) << "frame " << i + 1;
      EXPECT_EQ(in.GetTouch(0).deltaPosition, c.seen[i].delta) << "frame " << i + 1;
    }
  }
}

// The same for the left mouse button: a press and a release in place still show together.
TEST_F(InputTest, TheMousesChangesBetweenFramesAreSeenWhereTheyHappened) {
  struct Seen {
    // The held flag is the state once the sample's changes are applied, so a press and release
    // shown together give down and up true but held false.
    bool down, up, held;
    Vector2 position;
  };
  struct Case {
    const char* name;
    std::vector<std::vector<MouseEvent>> frames;  // pushed before each sample
    std::vector<Seen> seen;                       // the button in each sample
  };
  const Vector2 a{208, 960};
  const Vector2 b{872, 960};
  const MouseEvent pressA{a, 0, true};
  const MouseEvent releaseA{a, 0, false};
  const MouseEvent pressB{b, 0, true};
  const MouseEvent releaseB{b, 0, false};
  // With no button given, the false is not a release: after pressA and toB the button is still
  // held, at b.
  const MouseEvent toB{b, std::nullopt, false};
  // An event without a position acts where the pointer already is, which is why the in-place case
  // expects both changes at a.
  const MouseEvent press{std::nullopt, 0, true};
  const MouseEvent release{std::nullopt, 0, false};
  const Seen pressedAt{true, false, true, a};
  // A press and its release share a sample only if the press comes first and the pointer stays
  // put. In the second case the release shows at a, and the move waits with the press so that the
  // release is not reported at b. In the fifth, the release at b waits a sample because the
  // pointer moved.
  const Case cases[] = {
      {"a release and a press elsewhere, as taps give them",
       {{pressA}, {releaseA, pressB}},
       {pressedAt, {false, true, false, a}, {true, false, true, b}}},
      {"a release, a move and a press, as a window gives them",
       {{pressA}, {releaseA, toB, pressB}},
       {pressedAt, {false, true, false, a}, {true, false, true, b}}},
      {"a release and a press in place",
       {{pressA}, {release, press}},
       {pressedAt, {false, true, false, a}, {true, false, true, a}}},
      {"a press and a move", {{pressA, toB}}, {pressedAt, {false, false, true, b}}},
      {"a press and a release elsewhere",
       {{pressA, releaseB}},
       {pressedAt, {false, true, false, b}}},
      {"a press and a release in place", {{pressA, releaseA}}, {{true, true, false, a}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input in;
    for (size_t i = 0; i < c.seen.size(); ++i) {
      if (i < c.frames.size())
        for (const MouseEvent& e : c.frames[i]) in.Push(e);
      in.Sample(0.1f);
      // MousePosition has three components, so x and y are picked out to compare with the table's
      // Vector2.
      const Seen seen{in.GetMouseButtonDown(0),
                      in.GetMouseButtonUp(0),
                      in.GetMouseButton(0),
                      {in.MousePosition().x, in.MousePosition().y}};
      EXPECT_EQ(seen.down, c.seen[i].down) << "frame " << i + 1;
      EXPECT_EQ(seen.up, c.seen[i].up) << "frame " << i + 1;
      EXPECT_EQ(seen.held, c.seen[i].held) << "frame " << i + 1;
      EXPECT_EQ(seen.position, c.seen[i].position) << "frame " << i + 1;
    }
  }
}

TEST_F(InputTest, TouchesAreDroppedWithoutATouchScreen) {
  input.SetTouchSupported(false);
  input.Push(Finger(0, TouchPhase::Began, 1, 1));
  input.Sample(0.1f);
  EXPECT_FALSE(input.TouchSupported());
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_TRUE(input.Touches().empty());
}

TEST_F(InputTest, APressAndReleaseBetweenFramesShowBothInOneFrame) {
  input.Push(MouseEvent{Vector2{40, 50}, 0, true});
  input.Push(MouseEvent{std::nullopt, 0, false});
  input.Push(KeyPress("space", true));
  input.Push(KeyPress("space", false));
  input.Sample(0.1f);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  // Nothing is pushed under a button's name: mouse button 0 drives "Fire1" and the space key
  // drives "Jump".
  EXPECT_TRUE(input.GetButtonDown("Fire1"));
  EXPECT_TRUE(input.GetButtonUp("Fire1"));
  EXPECT_TRUE(input.GetKeyDown("space") && input.GetKeyUp("space") && !input.GetKey("space"));
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_EQ(input.MousePosition(), Vector3(40, 50, 0));
  // The pointer's motion from 0, 0 to 40, 50 reads as 4 and 5 in this 0.1 second frame. The next
  // sample has no motion, so the axis is back at exactly 0.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 4.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 5.0f);

  input.Sample(0.1f);
  EXPECT_FALSE(input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetKeyDown("space") || input.GetKeyUp("space"));
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);

  // Released and pressed again between two frames: the release in this frame, the
  // press in the next, held from then on.
  input.Push(KeyPress("space", true));
  input.Sample(0.1f);
  input.Push(KeyPress("space", false));
  input.Push(KeyPress("space", true));
  input.Sample(0.1f);
  EXPECT_TRUE(input.GetKeyUp("space") && !input.GetKeyDown("space") && !input.GetKey("space"));
  input.Sample(0.1f);
  EXPECT_TRUE(input.GetKeyDown("space") && !input.GetKeyUp("space") && input.GetKey("space"));
  input.Sample(0.1f);
  EXPECT_TRUE(!input.GetKeyDown("space") && input.GetKey("space"));

  // Held across frames: down once, held until released.
  input.Push(MouseEvent{std::nullopt, 1, true});
  input.Sample(0.1f);
  // The second sample gets past the frame of the press, where GetMouseButtonDown would still be
  // true.
  input.Sample(0.1f);
  EXPECT_TRUE(input.GetMouseButton(1) && input.GetButton("Fire2"));
  EXPECT_FALSE(input.GetMouseButtonDown(1));
}

TEST_F(InputTest, KeyAxesRiseFallAndSnapOnReversal) {
  // Plays one 0.1 second frame and returns the smoothed axis. Keys stay down between calls until
  // released, so each expectation below builds on the one before it.
  const auto frame = [&](std::vector<KeyEvent> keys) {
    for (const KeyEvent& k : keys) input.Push(k);
    input.Sample(0.1f);
    return input.GetAxis("Horizontal");
  };
  // The axis moves 3 units per second, so 0.3 per frame. The fourth frame would reach 1.2 and is
  // clamped to 1.
  EXPECT_NEAR(frame({KeyPress("right", true)}), 0.3f, 1e-6);
  EXPECT_NEAR(frame({}), 0.6f, 1e-6);
  EXPECT_NEAR(frame({}), 0.9f, 1e-6);
  EXPECT_NEAR(frame({}), 1.0f, 1e-6);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(frame({KeyPress("right", false)}), 0.7f, 1e-6);
  // The raw axis drops at once, while the smoothed one is still at 0.7. Pressing "a" next discards
  // that rest: the value restarts from 0 and reaches -0.3, where a plain fall would have given
  // 0.4.
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
  // Reversing drops to 0 before rising the other way.
  EXPECT_NEAR(frame({KeyPress("a", true)}), -0.3f, 1e-6);
  // Both sides held count as none.
  EXPECT_NEAR(frame({KeyPress("d", true)}), 0.0f, 1e-6);
  // "a" is still down when "d" joins it, so the raw value cancels to 0 and the smoothed one
  // returns from -0.3 to 0 in a single step.
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);

  input.Push(KeyPress("w", true));
  // One long frame would raise the axis by 3; the clamp keeps it at 1.
  input.Sample(1.0f);
  EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputTest, UnknownNamesThrowNamingThem) {
  // The calls are wrapped so that each one throws inside the loop's try block. Names are
  // case-sensitive: "horizontal" and "Space" fail where "Horizontal" and "space" work.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { (void)input.GetAxis("Sideways"); }, "unknown input axis \"Sideways\""},
      {[&] { (void)input.GetAxisRaw("horizontal"); }, "unknown input axis \"horizontal\""},
      {[&] { (void)input.GetButton("Fire4"); }, "unknown input button \"Fire4\""},
      {[&] { (void)input.GetButtonDown(""); }, "unknown input button \"\""},
      {[&] { (void)input.GetKey("Space"); }, "unknown input key \"Space\""},
      {[&] { (void)input.GetMouseButton(3); }, "mouse button 3 is not 0, 1 or 2"},
      {[&] { (void)input.GetMouseButtonUp(-1); }, "mouse button -1 is not 0, 1 or 2"},
  };
  for (const auto& [call, message] : cases) {
    try {
      call();
      ADD_FAILURE() << "no throw for " << message;
    } catch (const std::exception& e) {
      // Comparing with a std::string checks the characters, so the whole message has to match.
      EXPECT_EQ(e.what(), message);
    }
  }
}

TEST_F(InputTest, JoystickHoldsItsValueUntilReleased) {
  input.Push(JoystickEvent{{0.5f, -1.0f}});
  input.Sample(0.1f);
  // A second sample without an event shows that the value persists rather than being cleared each
  // frame.
  input.Sample(0.1f);
  EXPECT_EQ(input.Joystick(), Vector2(0.5f, -1.0f));
  // A default event is the release: it brings the value back to zero.
  input.Push(JoystickEvent{});
  input.Sample(0.1f);
  EXPECT_EQ(input.Joystick(), Vector2::Zero());
}

// What the input hooks push is what every later stage of the same frame sees.
TEST(EngineInput, SampledAfterTheInputHooksAndSteadyForTheFrame) {
  Engine engine;
  engine.GetInput().SetTouchSupported(true);
  // No touch count can be -1, so this value surviving would mean that the physics hook never ran.
  int seenAtPhysics = -1;
  engine.AddStageHook(FrameStage::Input, [&] {
    // The hook runs on every frame, so the check limits the press to the first; another Began in
    // the second frame would disturb the expected Ended.
    if (engine.Time().FrameCount() == 1) engine.GetInput().Push(Finger(0, TouchPhase::Began, 1, 2));
  });
  engine.AddStageHook(FrameStage::PhysicsStep, [&] {
    seenAtPhysics = engine.GetInput().TouchCount();
    engine.GetInput().Push(Finger(0, TouchPhase::Ended, 1, 2));  // lands next frame
  });
  engine.Frame(0.02f);
  EXPECT_EQ(seenAtPhysics, 1);
  // The physics hook has already pushed the lift by now, yet the frame still reads as Began,
  // because a push changes nothing until the next sample.
  EXPECT_EQ(engine.GetInput().TouchCount(), 1);
  EXPECT_EQ(engine.GetInput().GetTouch(0).phase, TouchPhase::Began);
  engine.Frame(0.02f);
  EXPECT_EQ(engine.GetInput().GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace tarn
