#include "platform/ui/UiRaycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/KindBuilder.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/input/PhysicsRaycaster.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace tarn::test {

// Notes every click its object takes in the journal.
class ClickJournal final : public Component, public IPointerClickHandler {
  TARN_KIND(ClickJournal, Component)

 public:
  void OnPointerClick(const PointerEventData&) override {
    GetEngine().Global<Journal>().Add("click " + GetGameObject().Name());
  }
};

TARN_DEFINE_KIND(ClickJournal) {}

namespace {

constexpr Vector2 kCentre{540, 960};

// A camera looking at a box that fills the middle of the screen (some 175 pixels wide),
// and a 40 by 40 UI button right over the box's centre.
class UiRaycasterTest : public UiFixture {
 protected:
  UiRaycasterTest() {
    GameObject& view = Make("View");
    view.AddComponent<Camera>();
    view.AddComponent<PhysicsRaycaster>();
    GameObject& box = Make("Box");
    box.GetTransform().SetPosition({0, 0, 10});
    box.AddComponent<BoxCollider>();
    box.AddComponent<ClickJournal>();

    RectTransform& rt = Element("Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    image = &rt.GetGameObject().AddComponent<Image>();
    button = &rt.GetGameObject().AddComponent<Button>();
    connection = button->onClick.AddListener([this] { Calls().Add("click Button"); });
  }
  std::vector<std::string> Tap(Vector2 at) {
    Calls().Clear();
    Down(0, at);
    Up(0, at);
    Step(60);
    return Calls().With("click");
  }
  using Clicks = std::vector<std::string>;

  Image* image = nullptr;
  Button* button = nullptr;
  Connection connection;
};

TEST_F(UiRaycasterTest, APressOnTheUiGoesToItAndNotToTheObjectBehind) {
  EXPECT_EQ(Tap(kCentre), Clicks{"click Button"});
  EXPECT_EQ(Tap(kCentre + Vector2{60, 0}), Clicks{"click Box"}) << "beside the button";

  // A press on a UI element without any control is still kept from the world.
  button->SetEnabled(false);
  EXPECT_EQ(Tap(kCentre), Clicks{});
  button->SetEnabled(true);

  // Not a ray-cast target, or the canvas's raycaster off: the press goes through.
  image->raycastTarget = false;
  EXPECT_EQ(Tap(kCentre), Clicks{"click Box"});
  image->raycastTarget = true;
  canvas.GetComponent<UiRaycaster>()->SetEnabled(false);
  EXPECT_EQ(Tap(kCentre), Clicks{"click Box"});
  canvas.GetComponent<UiRaycaster>()->SetEnabled(true);
  image->GetGameObject().SetActive(false);
  EXPECT_EQ(Tap(kCentre), Clicks{"click Box"});
  image->GetGameObject().SetActive(true);

  // A label over the box is no target unless authored so.
  RectTransform& label = Element("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 0}, {40, 40});
  Text& text = label.GetGameObject().AddComponent<Text>();
  EXPECT_EQ(Tap(kCentre + Vector2{60, 0}), Clicks{"click Box"});
  text.raycastTarget = true;
  EXPECT_EQ(Tap(kCentre + Vector2{60, 0}), Clicks{});
}

TEST_F(UiRaycasterTest, TheElementDrawnOnTopTakesThePress) {
  // A later sibling covers the button; then a canvas of higher sorting order covers both.
  RectTransform& cover = Element("Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  cover.GetGameObject().AddComponent<Image>();
  cover.GetGameObject().AddComponent<ClickJournal>();
  EXPECT_EQ(Tap(kCentre), Clicks{"click Cover"});

  Canvas& top = Make("Top").AddComponent<Canvas>();
  GameObject& overlay = Make("Overlay", &top.GetTransform());
  overlay.AddComponent<Image>();
  overlay.AddComponent<ClickJournal>();
  EXPECT_EQ(Tap(kCentre), Clicks{"click Cover"}) << "same sorting order: the first canvas";
  top.sortingOrder = 1;
  EXPECT_EQ(Tap(kCentre), Clicks{"click Overlay"});
  EXPECT_EQ(Tap(kCentre + Vector2{80, 0}), Clicks{"click Box"}) << "outside every element";

  // The hit reports the element and the screen point.
  RaycastResult hit;
  ASSERT_TRUE(PointerRouter::Of(engine).Raycast(kCentre, hit));
  EXPECT_EQ(hit.gameObject.Get(), &overlay);
  EXPECT_EQ(hit.screenPosition, kCentre);
}

}  // namespace
}  // namespace tarn::test
