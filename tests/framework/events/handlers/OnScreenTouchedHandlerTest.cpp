/*
 * Drives a handler with pushed touch and mouse events and compares what it raises, frame by frame.
 * Pushed events wait in the input service until the next Step, so an expectation covers what was
 * pushed since the frame before. Listeners attached by the fixture write both kinds of raise into
 * one list, which makes their relative order testable. Finger and mouse state carries over from
 * frame to frame within a test, so the order of pushes and frames matters.
 */
#include "framework/events/handlers/OnScreenTouchedHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "tests/support/FingerEvent.h"
#include "tests/support/SceneFixture.h"

namespace tarn {
namespace {

using test::Finger;

// What the handler raised in one frame: "touch x,y" / "ended x,y", in order.
using Raises = std::vector<std::string>;

// The casts cut off fractions, so 10.9 would read as 10; the tests push whole coordinates.
std::string Text(const char* what, Vector2 p) {
  return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
         std::to_string(static_cast<int>(p.y));
}

class OnScreenTouchedHandlerTest : public test::SceneFixture {
 protected:
  OnScreenTouchedHandlerTest() {
    handler_ = &Make("Screen").AddComponent<OnScreenTouchedHandler>();
    connections_.push_back(
        handler_->onTouch.AddListener([this](Vector2 p) { raised_.push_back(Text("touch", p)); }));
    connections_.push_back(handler_->onTouchEnded.AddListener(
        [this](Vector2 p) { raised_.push_back(Text("ended", p)); }));
  }
  void Push(const InputEvent& e) { engine.GetInput().Push(e); }
  // Clears before stepping, so the result holds the raises of this step alone. It is returned as a
  // copy, which a later frame does not change.
  Raises Frame() {
    raised_.clear();
    Step();
    return raised_;
  }

  OnScreenTouchedHandler* handler_ = nullptr;
  std::vector<Connection> connections_;
  Raises raised_;
};

// Index order here is the order in which the fingers went down, not that of their ids: finger 4 is
// raised before finger 2.
TEST_F(OnScreenTouchedHandlerTest, OnATouchScreenOnlyBeganAndEndedRaiseInIndexOrder) {
  engine.GetInput().SetTouchSupported(true);
  Push(Finger(4, TouchPhase::Began, 10, 10));
  Push(Finger(2, TouchPhase::Began, 20, 20));
  EXPECT_EQ(Frame(), (Raises{"touch 10,10", "touch 20,20"}));

  Push(Finger(4, TouchPhase::Moved, 15, 15));
  EXPECT_EQ(Frame(), Raises{});  // one moved, one stationary
  EXPECT_EQ(Frame(), Raises{});

  Push(Finger(2, TouchPhase::Ended, 25, 26));
  // A canceled finger leaves silently: there is no "ended 15,15" between the other two raises.
  Push(Finger(4, TouchPhase::Canceled, 15, 15));
  Push(Finger(7, TouchPhase::Began, 30, 30));
  EXPECT_EQ(Frame(), (Raises{"ended 25,26", "touch 30,30"}));
  EXPECT_EQ(Frame(), Raises{});
}

TEST_F(OnScreenTouchedHandlerTest, WithoutATouchScreenTheLeftMouseButtonIsTheTouch) {
  // Position and button are both optional in a MouseEvent. This one names no button, so it is a
  // bare move.
  Push(MouseEvent{Vector2{40, 50}, std::nullopt, false});
  EXPECT_EQ(Frame(), Raises{});
  // A press without a position takes the last known one, 40,50 from the move above.
  Push(MouseEvent{std::nullopt, 0, true});
  EXPECT_EQ(Frame(), (Raises{"touch 40,50"}));
  Push(MouseEvent{Vector2{60, 70}, std::nullopt, false});
  EXPECT_EQ(Frame(), Raises{});
  // Position and release arrive in one event, and the raise carries the new 61,71, not the 60,70
  // of the frame before.
  Push(MouseEvent{Vector2{61, 71}, 0, false});
  EXPECT_EQ(Frame(), (Raises{"ended 61,71"}));
  EXPECT_EQ(Frame(), Raises{});

  // A click inside one frame shows only its press.
  Push(MouseEvent{std::nullopt, 0, true});
  Push(MouseEvent{std::nullopt, 0, false});
  EXPECT_EQ(Frame(), (Raises{"touch 61,71"}));
  // The release is not held back for a later frame either.
  EXPECT_EQ(Frame(), Raises{});
}

// Neither handler uses up the press: the fixture's own and the second one each raise it once.
TEST_F(OnScreenTouchedHandlerTest, TwoHandlersInOneFrameSeeTheSameMouseTouch) {
  auto& second = Make("Other").AddComponent<OnScreenTouchedHandler>();
  int secondTouches = 0;
  Connection c = second.onTouch.AddListener([&](Vector2) { ++secondTouches; });
  Push(MouseEvent{Vector2{5, 5}, 0, true});
  EXPECT_EQ(Frame(), (Raises{"touch 5,5"}));
  EXPECT_EQ(secondTouches, 1);
}

// The ways a listener or a test switches the handler off and on again.
struct Switch {
  const char* name;
  void (*set)(OnScreenTouchedHandler&, bool on);
};
// SetEnabled switches the component itself, SetActive the game object that holds it. Both must
// silence the handler in the same way.
const Switch kSwitches[] = {
    {"enabled", [](OnScreenTouchedHandler& h, bool on) { h.SetEnabled(on); }},
    {"active", [](OnScreenTouchedHandler& h, bool on) { h.GetGameObject().SetActive(on); }},
};

TEST_F(OnScreenTouchedHandlerTest, SwitchedOffByAListenerItRaisesNothingMoreThatFrame) {
  engine.GetInput().SetTouchSupported(true);
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.name);
    Push(Finger(1, TouchPhase::Began, 10, 10));
    EXPECT_EQ(Frame(), (Raises{"touch 10,10"}));
    // Finger 1 ends first in the frame, so this listener runs before the handler gets to fingers 2
    // and 3, whose touches must then stay unheard.
    Connection off = handler_->onTouchEnded.AddListener([&](Vector2) { s.set(*handler_, false); });
    Push(Finger(1, TouchPhase::Ended, 11, 11));
    Push(Finger(2, TouchPhase::Began, 20, 20));
    Push(Finger(3, TouchPhase::Began, 30, 30));
    EXPECT_EQ(Frame(), (Raises{"ended 11,11"}));
    // Disconnected before switching on again, or the next ended touch would switch the handler off
    // once more.
    off.Disconnect();
    s.set(*handler_, true);
    // Lifts the two remaining fingers so that the next pass starts with none down. What this frame
    // raises is not checked.
    Push(Finger(2, TouchPhase::Ended, 20, 20));
    Push(Finger(3, TouchPhase::Ended, 30, 30));
    Frame();
  }
}

// A press it did not see begin is not its own: its end raises nothing, on either device.
TEST_F(OnScreenTouchedHandlerTest, APressThatBeganBeforeItListenedEndsUnheard) {
  for (const bool touchScreen : {true, false}) {
    engine.GetInput().SetTouchSupported(touchScreen);
    for (const Switch& s : kSwitches) {
      SCOPED_TRACE(testing::Message() << s.name << (touchScreen ? " touch" : " mouse"));
      const auto press = [&](bool down) {
        if (touchScreen)
          Push(Finger(5, down ? TouchPhase::Began : TouchPhase::Ended, 40, 40));
        else
          Push(MouseEvent{Vector2{40, 40}, 0, down});
      };
      s.set(*handler_, false);
      press(true);
      EXPECT_EQ(Frame(), Raises{});
      s.set(*handler_, true);
      // Switching on while the press is held does not raise it late.
      EXPECT_EQ(Frame(), Raises{});
      press(false);
      EXPECT_EQ(Frame(), Raises{});
      // Switched off and on again while held is the same.
      press(true);
      EXPECT_EQ(Frame(), (Raises{"touch 40,40"}));
      // No frame runs between the two calls, so the handler cannot learn of the gap by missing an
      // update.
      s.set(*handler_, false);
      s.set(*handler_, true);
      press(false);
      EXPECT_EQ(Frame(), Raises{});
      // A complete press afterwards raises both events again, so forgetting the old one left
      // nothing stuck.
      press(true);
      EXPECT_EQ(Frame(), (Raises{"touch 40,40"}));
      press(false);
      EXPECT_EQ(Frame(), (Raises{"ended 40,40"}));
    }
  }
}

TEST_F(OnScreenTouchedHandlerTest, AuthoredListenersReceiveThePositionAndRaisesAreTraced) {
  content.Write("scenes/Touch.json", R"({"objects": [
    {"name": "Screen", "components": [
      {"type": "OnScreenTouchedHandler", "onTouch": [{"target": "#sink", "call": "Ping"}]}]},
    {"name": "Sink", "components": [{"type": "ProbeComponent", "id": "sink", "label": "sink"}]}
  ]})");
  content.WriteBuild({"Touch"});
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Touch")) << ErrorText();
  Push(MouseEvent{Vector2{12, 34}, 0, true});
  Step();
  EXPECT_EQ(Calls().Count("sink.Ping"), 1);
  std::vector<Json> touches;
  // Keeps the onTouch records of objects named "Screen". The fixture's object has that name too,
  // so a second traced raise under it would fail the size check.
  for (const Json& r : TraceOf("event"))
    if (r.at("event") == "onTouch" && r.at("object") == "Screen") touches.push_back(r);
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].at("component"), "OnScreenTouchedHandler");
  EXPECT_EQ(touches[0].at("arg"), (Json::array({12, 34})));
}

}  // namespace
}  // namespace tarn
