/*
 * Sends finger events through the engine's input to a handler on a ball and checks that a tap on
 * the ball raises its event, that a tap beside it does not, and that a disabled handler stays
 * quiet. The path runs from the pushed touch through the camera's raycaster to the collider and
 * then the handler. The listener set up by the fixture collects the pointer data that the test
 * inspects.
 */
#include "framework/events/handlers/OnObjectTouchedHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Connection.h"
#include "platform/input/PhysicsRaycaster.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/FingerEvent.h"
#include "tests/support/SceneFixture.h"

namespace tarn {
namespace {

using test::Finger;

// A camera looking along +z at a ball 10 units ahead, under the middle of the screen.
class OnObjectTouchedHandlerTest : public test::SceneFixture {
 protected:
  // The screen is 1080 by 1920, so its middle is (540, 960), the point at which a tap hits the
  // ball.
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
    connection = handler->onObjectTouched.AddListener(
        [this](const PointerEventData& d) { raised.push_back(d); });
  }
  // Press and release are pushed in separate frames, so both phases are processed.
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
  // One event in the whole trace also shows that the earlier tap beside the ball left no record.
  const std::vector<Json> events = TraceOf("event");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["object"], "Ball");
  EXPECT_EQ(events[0]["component"], "OnObjectTouchedHandler");
  EXPECT_EQ(events[0]["event"], "onObjectTouched");
  EXPECT_EQ(events[0]["arg"]["pointerCurrentRaycast"]["gameObject"], "Ball");
  EXPECT_EQ(events[0]["arg"]["clickCount"], 1);

  handler->SetEnabled(false);
  Step(60);
  // The count stays at the 1 left by the earlier tap.
  Tap(540, 960);
  EXPECT_EQ(raised.size(), 1u) << "a disabled handler raises nothing";
}

}  // namespace
}  // namespace tarn
