#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

namespace tarn::test {
namespace {

// A toggle with a 100 by 100 background at (100, 100) and a check mark inside it.
class ToggleTest : public UiFixture {
 protected:
  ToggleTest() {
    RectTransform& root = Box("Toggle", {100, 100}, {100, 100});
    toggle = &root.GetGameObject().AddComponent<Toggle>();
    RectTransform& background = Box("Background", {0, 0}, {100, 100}, &root.GetTransform());
    background.GetGameObject().AddComponent<Image>();
    RectTransform& mark = Box("Checkmark", {25, 25}, {50, 50}, &background.GetTransform());
    check = &mark.GetGameObject().AddComponent<Image>();
    toggle->SetGraphic(check);
    connection = toggle->onValueChanged.AddListener([this](bool v) { reported.push_back(v); });
  }
  void Tap(Vector2 at) {
    Down(0, at);
    Up(0, at);
    Step(60);  // no multi-tap between taps
  }
  std::vector<Json> TracedStates() const {
    std::vector<Json> out;
    for (const Json& r : TraceOf("ui")) {
      EXPECT_EQ(r["object"], "Canvas/Toggle");
      out.push_back(r["isOn"]);
    }
    return out;
  }

  Toggle* toggle = nullptr;
  Image* check = nullptr;
  std::vector<bool> reported;
  Connection connection;
};

TEST_F(ToggleTest, AClickOnAnyPartFlipsItAndReportsTheNewState) {
  EXPECT_FALSE(toggle->IsOn());
  Tap({110, 110});  // the background
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_FALSE(check->Hidden());
  Tap({150, 150});  // the check mark
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_TRUE(check->Hidden());
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
  EXPECT_EQ(TracedStates(), (std::vector<Json>{true, false}));

  // A drag that ends over it, a press that leaves it, and a tap beside it do nothing.
  Drag(0, {110, 110}, {190, 190}, 4);
  Down(0, {110, 110});
  Up(0, {400, 400});
  Tap({300, 300});
  toggle->SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(reported.size(), 2u);
  EXPECT_FALSE(toggle->IsOn());
}

TEST_F(ToggleTest, TheSilentSetChangesTheStateWithoutTheEvent) {
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_FALSE(check->Hidden());
  EXPECT_TRUE(reported.empty());
  toggle->SetIsOn(true);  // no change: nothing
  EXPECT_TRUE(reported.empty());
  toggle->SetIsOn(false);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(reported, (std::vector<bool>{false}));
  // The trace shows every change, silent or not, and nothing else.
  EXPECT_EQ(TracedStates(), (std::vector<Json>{true, false}));
  EXPECT_EQ(TraceOf("event").size(), 1u);
}

}  // namespace
}  // namespace tarn::test
