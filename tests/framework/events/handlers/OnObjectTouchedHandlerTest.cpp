/*
 * Pushes finger presses and releases into the engine's input and checks that a tap on a ball
 * reaches the handler on that ball. The camera and raycaster on one object turn the screen point
 * into a hit on the ball's collider, and the handler then raises with the pointer data. The
 * fixture collects those raises for the first test; the second builds its own engines, because
 * there the order in which components are made is what varies.
 */
#include "framework/events/handlers/OnObjectTouchedHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Connection.h"
#include "platform/input/PhysicsRaycaster.h"
#include "platform/input/TapRecognizer.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/FingerEvent.h"
#include "tests/support/SceneFixture.h"

namespace tarn {
namespace {

using test::Finger;

// A camera looking along +z at a ball 10 units ahead, under the middle of the screen.
class OnObjectTouchedHandlerTest : public test::SceneFixture {
 protected:
  // On a 1080 x 1920 screen the middle is (540, 960), the point the tests tap to hit the ball.
  // Changing the screen size or the ball's position means changing those coordinates too.
  OnObjectTouchedHandlerTest() {
    engine.GetScreen() = {1080, 1920};
    engine.GetInput().SetTouchSupported(true);
    GameObject& view = Make("View");
    view.AddComponent<Camera>();
    view.AddComponent<PhysicsRaycaster>();
    GameObject& ball = Make("Ball");
    ball.GetTransform().SetPosition({0, 0, 10});
    ball.AddComponent<SphereCollider>();
    handler = &ball.AddComponent<OnObjectTouchedHandler>();
    // The data is copied into the list, so a test can inspect it after the frame that raised it is
    // over.
    connection = handler->onObjectTouched.AddListener(
        [this](const PointerEventData& d) { raised.push_back(d); });
  }
  // Press and release go in separate frames, so the engine handles the press before the release
  // arrives. Both use the same point, so the finger does not move in between.
  void Tap(float x, float y) {
    engine.GetInput().Push(Finger(0, TouchPhase::Began, x, y));
    Step();
    engine.GetInput().Push(Finger(0, TouchPhase::Ended, x, y));
    Step();
  }

  OnObjectTouchedHandler* handler = nullptr;
  Connection connection;
  std::vector<PointerEventData> raised;
};

TEST_F(OnObjectTouchedHandlerTest, ATapOnItsObjectRaisesWithThePointerDataAndIsTraced) {
  Tap(100, 100);  // beside the ball
  EXPECT_TRUE(raised.empty());

  Tap(540, 960);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].position, (Vector2{540, 960}));
  EXPECT_EQ(raised[0].pointerCurrentRaycast.gameObject.Get(), &handler->GetGameObject());
  const std::vector<Json> events = TraceOf("event");
  // One event after two taps: the tap beside the ball must leave no trace either.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["object"], "Ball");
  EXPECT_EQ(events[0]["component"], "OnObjectTouchedHandler");
  EXPECT_EQ(events[0]["event"], "onObjectTouched");
  EXPECT_EQ(events[0]["arg"]["pointerCurrentRaycast"]["gameObject"], "Ball");
  EXPECT_EQ(events[0]["arg"]["clickCount"], 1);

  handler->SetEnabled(false);
  Step(60);
  Tap(540, 960);
  // The list was not cleared, so the 1 is the earlier raise and this tap added none.
  EXPECT_EQ(raised.size(), 1u) << "a disabled handler raises nothing";
}

// On the release, the click is routed before the gestures are judged, whichever of the
// two a scene made first.
TEST(OnObjectTouchedHandlerOrderTest, TheClickComesBeforeTheTapOfTheSameRelease) {
  // Each pass makes a fresh engine with the same parts and swaps only when the recognizer is made.
  // The expected order is the same for both, so it cannot come from the order of creation.
  for (const bool recognizerFirst : {true, false}) {
    SCOPED_TRACE(recognizerFirst ? "recognizer made first" : "raycaster made first");
    Engine engine;
    engine.GetScreen() = {1080, 1920};
    engine.GetInput().SetTouchSupported(true);
    std::vector<std::string> heard;
    std::vector<Connection> keep;
    // Called exactly once per pass, from one of the two places below, before or after the
    // raycaster and the ball exist.
    const auto makeTaps = [&] {
      auto& taps = engine.CreateObject("Taps").AddComponent<TapRecognizer>();
      keep.push_back(taps.onTap.AddListener([&](Vector2) { heard.push_back("tap"); }));
    };
    if (recognizerFirst) makeTaps();
    GameObject& view = engine.CreateObject("View");
    view.AddComponent<Camera>();
    view.AddComponent<PhysicsRaycaster>();
    GameObject& ball = engine.CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 0, 10});
    ball.AddComponent<SphereCollider>();
    auto& handler = ball.AddComponent<OnObjectTouchedHandler>();
    keep.push_back(handler.onObjectTouched.AddListener(
        [&](const PointerEventData&) { heard.push_back("touched"); }));
    if (!recognizerFirst) makeTaps();
    // A frame without input goes first, so the new components have started before the press
    // arrives.
    engine.Frame(1.0f / 60);
    engine.GetInput().Push(Finger(0, TouchPhase::Began, 540, 960));
    engine.Frame(1.0f / 60);
    engine.GetInput().Push(Finger(0, TouchPhase::Ended, 540, 960));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"touched", "tap"}));
  }
}

}  // namespace
}  // namespace tarn
