#include "platform/input/PointerRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/KindBuilder.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/PhysicsRaycaster.h"
#include "platform/physics/BoxCollider.h"
#include "tests/platform/input/GestureFixture.h"

namespace tarn::test {

// Writes every click it takes to the journal and keeps the last one.
class ClickRecorder final : public Component, public IPointerClickHandler {
  TARN_KIND(ClickRecorder, Component)

 public:
  void OnPointerClick(const PointerEventData& data) override {
    last = data;
    GetEngine().Global<Journal>().Add("click " + GetGameObject().Name());
  }
  PointerEventData last;
};

// Writes every press and drag it takes to the journal, with the pointer's position.
class PressRecorder final : public Component, public IPointerDownHandler, public IDragHandler {
  TARN_KIND(PressRecorder, Component)

 public:
  void OnPointerDown(const PointerEventData& data) override { Note("down", data); }
  void OnDrag(const PointerEventData& data) override { Note("drag", data); }

 private:
  void Note(const char* what, const PointerEventData& data) {
    GetEngine().Global<Journal>().Add(std::string(what) + " " + GetGameObject().Name() + " " +
                                      std::to_string(static_cast<int>(data.position.x)));
  }
};

// Stands in for a UI layer: finds `target` under every screen point, far away.
class OverlayRaycaster final : public Raycaster {
  TARN_KIND(OverlayRaycaster, Raycaster)

 public:
  int RoutingOrder() const override { return kUiRoutingOrder; }
  float Depth() const override { return 0.0f; }
  bool Raycast(Vector2 screen, RaycastResult& result) override {
    result.gameObject = target;
    result.distance = 1000.0f;
    result.screenPosition = screen;
    return result.IsValid();
  }
  bool BubblesToParents() const override { return bubbles; }
  Handle<GameObject> target;
  bool bubbles = false;
};

TARN_DEFINE_KIND(ClickRecorder) {}
TARN_DEFINE_KIND(OverlayRaycaster) {}
TARN_DEFINE_KIND(PressRecorder) {}

namespace {

constexpr Vector2 kCentre{540, 960};

// A camera at the origin looking along +z over a 1080 by 1920 touch screen; boxes of
// side 1 at the given points, each with a ClickRecorder.
class PointerRouterTest : public GestureFixture {
 protected:
  PointerRouterTest() {
    GameObject& view = Make("View");
    camera = &view.AddComponent<Camera>();
    raycaster = &view.AddComponent<PhysicsRaycaster>();
  }
  GameObject& Box(std::string name, Vector3 position) {
    GameObject& box = Make(std::move(name));
    box.GetTransform().SetPosition(position);
    box.AddComponent<BoxCollider>();
    box.AddComponent<ClickRecorder>();
    return box;
  }
  std::vector<std::string> Clicks() { return Calls().With("click"); }

  Camera* camera = nullptr;
  PhysicsRaycaster* raycaster = nullptr;
};

TEST_F(PointerRouterTest, ATapGoesToTheNearestObjectWithItsPointerData) {
  GameObject& near = Box("Near", {0, 0, 10});
  Box("Far", {0, 0, 20});
  Down(3, kCentre);
  Up(3, (kCentre + Vector2{4, 0}));
  ASSERT_EQ(Clicks(), std::vector<std::string>{"click Near"});

  const PointerEventData& d = near.GetComponent<ClickRecorder>()->last;
  EXPECT_EQ(d.pointerId, 3);
  EXPECT_EQ(d.button, PointerButton::Left);
  EXPECT_EQ(d.pressPosition, kCentre);
  EXPECT_EQ(d.position, (kCentre + Vector2{4, 0}));
  EXPECT_EQ(d.delta, (Vector2{4, 0}));
  EXPECT_EQ(d.clickCount, 1);
  EXPECT_FLOAT_EQ(d.clickTime, static_cast<float>(engine.Time().UnscaledTime()));
  EXPECT_EQ(d.pointerPressRaycast.gameObject.Get(), &near);
  EXPECT_EQ(d.pointerPressRaycast.screenPosition, kCentre);
  EXPECT_NEAR(d.pointerPressRaycast.worldPosition.z, 9.5f, 1e-3f);
  // The ray starts on the near plane (0.3).
  EXPECT_NEAR(d.pointerPressRaycast.distance, 9.2f, 1e-3f);
  EXPECT_EQ(d.pointerCurrentRaycast.gameObject.Get(), &near);
  EXPECT_EQ(d.pointerCurrentRaycast.screenPosition, (kCentre + Vector2{4, 0}));

  // A second quick tap at the same spot counts two.
  Down(3, kCentre);
  Up(3, kCentre);
  EXPECT_EQ(near.GetComponent<ClickRecorder>()->last.clickCount, 2);
}

// The threshold is 0.03 of the shorter side: 32.4 of 1080 pixels, over the whole press.
TEST_F(PointerRouterTest, APressThatLeavesItsObjectOrDragsTooFarIsNoClick) {
  constexpr Vector3 kA{0, 0, 10};  // under the centre
  constexpr Vector3 kB{5, 0, 10};  // off to the right
  GameObject& a = Box("A", kA);
  GameObject& b = Box("B", kB);
  struct Case {
    const char* name;
    std::vector<Vector2> path;       // from the centre, moved to each point, lifted at the last
    Vector3 aAtRelease, bAtRelease;  // where the boxes are moved after the press
    std::vector<std::string> clicks;
  };
  const Case cases[] = {
      {"still", {{0, 0}}, kA, kB, {"click A"}},
      {"within the threshold and back", {{30, 0}, {0, 0}}, kA, kB, {"click A"}},
      {"beyond the threshold and back", {{0, 33}, {0, 0}}, kA, kB, {}},
      {"released over another object", {{0, 0}}, kB, kA, {}},
      {"released over nothing", {{0, 0}}, kB, kB, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calls().Clear();
    a.GetTransform().SetPosition(kA);
    b.GetTransform().SetPosition(kB);
    Down(0, kCentre);
    a.GetTransform().SetPosition(c.aAtRelease);
    b.GetTransform().SetPosition(c.bAtRelease);
    for (size_t i = 0; i + 1 < c.path.size(); ++i) Move(0, kCentre + c.path[i]);
    Up(0, kCentre + c.path.back());
    EXPECT_EQ(Clicks(), c.clicks);
    Step(60);  // no multi-tap between cases
  }

  Calls().Clear();
  Down(0, kCentre);
  Touch(0, TouchPhase::Canceled, kCentre);
  Step();
  EXPECT_TRUE(Clicks().empty()) << "a canceled touch";
}

TEST_F(PointerRouterTest, WithoutAnEnabledCameraAndRaycasterNothingIsClicked) {
  Box("A", {0, 0, 10});
  const auto tap = [&] {
    Calls().Clear();
    Down(0, kCentre);
    Up(0, kCentre);
    Step(60);
    return Clicks().size();
  };
  raycaster->SetEnabled(false);
  EXPECT_EQ(tap(), 0u) << "raycaster disabled";
  raycaster->SetEnabled(true);
  camera->SetEnabled(false);
  EXPECT_EQ(tap(), 0u) << "camera disabled";
  camera->SetEnabled(true);
  EXPECT_EQ(tap(), 1u);
  engine.Destroy(camera->GetGameObject());
  Step();
  EXPECT_EQ(tap(), 0u) << "camera object gone";
}

TEST_F(PointerRouterTest, TheMouseClicksWithEachButtonAndDisabledReceiversAreSkipped) {
  GameObject& a = Box("A", {0, 0, 10});
  engine.GetInput().SetTouchSupported(false);
  Mouse(kCentre);
  MouseEvent right;
  right.button = 1;
  right.down = true;
  engine.GetInput().Push(right);
  right.down = false;
  engine.GetInput().Push(right);  // pressed and released between two frames
  Step();
  ASSERT_EQ(Clicks(), std::vector<std::string>{"click A"});
  EXPECT_EQ(a.GetComponent<ClickRecorder>()->last.pointerId, PointerEventData::kMouseRight);
  EXPECT_EQ(a.GetComponent<ClickRecorder>()->last.button, PointerButton::Right);

  Calls().Clear();
  a.GetComponent<ClickRecorder>()->SetEnabled(false);
  Mouse(kCentre, true);
  Step();
  Mouse(kCentre, false);
  Step();
  EXPECT_TRUE(Clicks().empty());
}

// Several changes of one pointer between two frames, on a touch screen and with the mouse.
TEST_F(PointerRouterTest, ChangesBetweenFramesClickWhereThePointerWentDownAndLifted) {
  Box("A", {-2, 0, 10});
  Box("B", {2, 0, 10});
  const Vector3 a = camera->WorldToScreenPoint({-2, 0, 9.5f});
  const Vector3 b = camera->WorldToScreenPoint({2, 0, 9.5f});
  const Vector2 at[] = {{a.x, a.y}, {b.x, b.y}};
  enum Change { kDown, kMove, kUp };
  struct Case {
    const char* name;
    std::vector<std::vector<std::pair<Change, int>>> frames;  // changes at A (0) or B (1)
    std::vector<std::string> clicks;
  };
  const Case cases[] = {
      {"the lift of one tap and the press of the next",
       {{{kDown, 0}}, {{kUp, 0}, {kDown, 1}}, {{kUp, 1}}},
       {"click A", "click B"}},
      {"a press that leaves its object at once", {{{kDown, 0}, {kMove, 1}}, {{kUp, 1}}}, {}},
      {"a press and a release elsewhere", {{{kDown, 0}, {kUp, 1}}}, {}},
      {"a press and a release in place", {{{kDown, 0}, {kUp, 0}}}, {"click A"}},
  };
  for (const bool touch : {true, false}) {
    engine.GetInput().SetTouchSupported(touch);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(touch ? "touch: " : "mouse: ") + c.name);
      Calls().Clear();
      for (const auto& frame : c.frames) {
        for (const auto& [change, point] : frame) {
          const Vector2 p = at[point];
          if (touch)
            Touch(0,
                  change == kDown ? TouchPhase::Began
                                  : (change == kUp ? TouchPhase::Ended : TouchPhase::Moved),
                  p);
          else if (change == kMove)
            Mouse(p);
          else
            Mouse(p, change == kDown);
        }
        Step();
      }
      Step(60);
      EXPECT_EQ(Clicks(), c.clicks);
    }
  }
}

TEST_F(PointerRouterTest, ALowerRoutingOrderTakesTheClickBeforeANearerObject) {
  Box("Object", {0, 0, 10});
  GameObject& overlay = Box("Overlay", {0, 0, -50});  // behind the camera: no ray reaches it
  Make("Ui").AddComponent<OverlayRaycaster>().target = &overlay;
  Down(0, kCentre);
  Up(0, kCentre);
  EXPECT_EQ(Clicks(), std::vector<std::string>{"click Overlay"});
}

// Presses and drags go to the object pressed, wherever the pointer goes; 3D hits reach
// the hit collider's own object only, never a parent's receivers.
TEST_F(PointerRouterTest, APressAndItsDragsGoToTheObjectPressed) {
  GameObject& box = Box("Box", {0, 0, 10});
  box.AddComponent<PressRecorder>();
  GameObject& part = Make("Part", &box.GetTransform());
  part.GetTransform().SetPosition({1.5f, 0, 10});
  part.AddComponent<BoxCollider>();
  const auto presses = [&] {
    std::vector<std::string> out = Calls().With("down");
    for (const std::string& d : Calls().With("drag")) out.push_back(d);
    return out;
  };

  Down(0, kCentre);
  Step();  // held still: no drag
  Move(0, {600, 960});
  Move(0, {1000, 960});  // off the box: still its drag
  Up(0, {1000, 960});
  EXPECT_EQ(presses(), (std::vector<std::string>{"down Box 540", "drag Box 600", "drag Box 1000"}));

  Calls().Clear();
  const Vector3 onScreen = camera->WorldToScreenPoint({1.5f, 0, 9.5f});
  RaycastResult hit;
  ASSERT_TRUE(PointerRouter::Of(engine).Raycast({onScreen.x, onScreen.y}, hit));
  ASSERT_EQ(hit.gameObject.Get(), &part);
  Drag(1, {onScreen.x, onScreen.y}, {onScreen.x + 10, onScreen.y}, 2);
  EXPECT_TRUE(presses().empty()) << "the part's press does not climb to its parent";
}

// Quick clicks at one spot count up per button: a click of another button between
// them neither breaks the count nor joins it. Fingers count as the touches' taps do.
TEST_F(PointerRouterTest, TheClickCountIsKeptPerButton) {
  GameObject& a = Box("A", {0, 0, 10});
  const auto count = [&] { return a.GetComponent<ClickRecorder>()->last.clickCount; };
  engine.GetInput().SetTouchSupported(false);
  const auto click = [&](int button) {
    MouseEvent e;
    e.position = kCentre;
    e.button = button;
    e.down = true;
    engine.GetInput().Push(e);
    e.down = false;
    engine.GetInput().Push(e);
    Step();
    return count();
  };
  EXPECT_EQ(click(0), 1);
  EXPECT_EQ(click(1), 1);
  EXPECT_EQ(click(0), 2);
  EXPECT_EQ(click(2), 1);
  EXPECT_EQ(click(1), 2);
  EXPECT_EQ(click(0), 3);
  Step(60);
  EXPECT_EQ(click(0), 1);

  engine.GetInput().SetTouchSupported(true);
  Down(0, kCentre);
  Up(0, kCentre);
  EXPECT_EQ(count(), 1);
  Down(1, kCentre);
  Up(1, kCentre);
  EXPECT_EQ(count(), 2);
}

// A receiver hears only the presses that went down while it listened, and none of a
// press it missed the start of, however it comes back before the lift.
TEST_F(PointerRouterTest, AReceiverThatMissedThePressTakesNoneOfIt) {
  GameObject& box = Box("Box", {0, 0, 10});
  auto& clicks = *box.GetComponent<ClickRecorder>();
  auto& drags = box.AddComponent<PressRecorder>();
  const auto heard = [&] {
    std::vector<std::string> out = Calls().With("click");
    for (const std::string& d : Calls().With("drag")) out.push_back(d);
    return out;
  };
  struct Case {
    const char* name;
    bool offAtPress;
  };
  for (const Case c : {Case{"enabled while held", true}, Case{"off and on while held", false}}) {
    SCOPED_TRACE(c.name);
    Calls().Clear();
    clicks.SetEnabled(!c.offAtPress);
    drags.SetEnabled(!c.offAtPress);
    Down(0, kCentre);
    clicks.SetEnabled(false);
    drags.SetEnabled(false);
    clicks.SetEnabled(true);
    drags.SetEnabled(true);
    Move(0, {545, 960});
    Up(0, {545, 960});
    EXPECT_TRUE(heard().empty());
    Down(0, kCentre);
    Move(0, {545, 960});
    Up(0, {545, 960});
    EXPECT_EQ(heard(), (std::vector<std::string>{"click Box", "drag Box 545"}));
  }
}

// Where events climb to the nearest receiver, one that missed the press is passed over.
TEST_F(PointerRouterTest, ABubbledClickPassesOverAReceiverThatMissedThePress) {
  GameObject& panel = Make("Panel");
  panel.AddComponent<ClickRecorder>();
  GameObject& piece = Make("Piece", &panel.GetTransform());
  auto& pieceClicks = piece.AddComponent<ClickRecorder>();
  auto& overlay = Make("Ui").AddComponent<OverlayRaycaster>();
  overlay.target = &piece;
  overlay.bubbles = true;
  pieceClicks.SetEnabled(false);
  Down(0, kCentre);
  pieceClicks.SetEnabled(true);
  Up(0, kCentre);
  EXPECT_EQ(Clicks(), std::vector<std::string>{"click Panel"});
  Calls().Clear();
  Down(0, kCentre);
  Up(0, kCentre);
  EXPECT_EQ(Clicks(), std::vector<std::string>{"click Piece"});
}

}  // namespace
}  // namespace tarn::test
