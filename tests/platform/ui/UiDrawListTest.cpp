/*
 * Builds canvases through the fixture's helpers, asks the UiSystem for a draw list and checks its
 * items one by one. The screen is set to half the reference size, so each expected rectangle shows
 * the conversion from canvas units to pixels. A list is a snapshot: after the toggle changes, the
 * test has to build another one to see its mark.
 */
#include "platform/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiFixture.h"

namespace tarn::test {
namespace {

using UiDrawListTest = UiFixture;

TEST_F(UiDrawListTest, ListsWhatIsShownInScreenPixelsBackToFront) {
  engine.GetScreen() = {540, 960};  // half the reference: a canvas unit is half a pixel
  RectTransform& panel = Box("Panel", {100, 200}, {400, 300});
  Image& background = panel.GetGameObject().AddComponent<Image>();
  background.color = {0.1f, 0.2f, 0.3f, 0.5f};
  background.texture = "panel.png";

  // Parented to the panel, so its corner is counted from the panel's: (100 + 10, 200 + 10) units,
  // which is (55, 105) in pixels.
  RectTransform& bar = Box("Bar", {10, 10}, {200, 20}, &panel.GetTransform());
  Image& fill = bar.GetGameObject().AddComponent<Image>();
  fill.imageType = ImageType::Filled;
  fill.fillMethod = FillMethod::Radial360;
  fill.fillOrigin = 2;
  fill.fillClockwise = false;
  fill.SetFillAmount(0.4f);

  RectTransform& caption = Box("Caption", {0, 250}, {400, 50}, &panel.GetTransform());
  // The scale works about the pivot, which Box puts at the bottom-left corner, so the caption
  // grows up and to the right and its corner stays where it was.
  caption.GetTransform().SetLocalScale({2, 2, 1});
  auto& label = caption.GetGameObject().AddComponent<TextLabel>();
  label.SetText("Chapter 1");
  label.fontSize = 40;
  label.alignment = Alignment::MiddleCenter;
  label.color = Color::Red();

  // Not drawn: a disabled graphic, one on an inactive object, a toggle's hidden mark, and
  // anything outside a canvas.
  Box("Off", {0, 0}, {10, 10}).GetGameObject().AddComponent<Image>().SetEnabled(false);
  RectTransform& hidden = Box("Hidden", {0, 0}, {10, 10});
  hidden.GetGameObject().AddComponent<Image>();
  hidden.GetGameObject().SetActive(false);
  RectTransform& toggle = Box("Toggle", {0, 0}, {10, 10});
  Image& mark =
      Box("Mark", {0, 0}, {10, 10}, &toggle.GetTransform()).GetGameObject().AddComponent<Image>();
  // The toggle is off at this point, which is what keeps the mark out of the first list.
  toggle.GetGameObject().AddComponent<Toggle>().SetGraphic(&mark);
  Make("Loose").AddComponent<Image>();

  // A second canvas, sorted below the first: drawn before it.
  Canvas& back = Make("Back").AddComponent<Canvas>();
  back.sortingOrder = -1;
  Make("Backdrop", &back.GetTransform()).AddComponent<Text>().SetText("behind");

  const UiDrawList list = UiSystem::Of(engine).BuildDrawList();
  // A fatal check, since the items are indexed below. The four are the backdrop, the panel, then
  // the panel's children in the order they were added.
  ASSERT_EQ(list.items.size(), 4u);

  const UiDrawItem& backdrop = list.items[0];
  EXPECT_EQ(backdrop.type, UiDrawItem::Type::Text);
  EXPECT_EQ(backdrop.text, "behind");
  // The backdrop was given no layout, and comes out centred: 50 pixels square about (270, 480),
  // the middle of the 540 by 960 screen.
  EXPECT_EQ(backdrop.rect, (Rect{245, 455, 50, 50}));

  const UiDrawItem& panelItem = list.items[1];
  EXPECT_EQ(panelItem.type, UiDrawItem::Type::Rect);
  // Half of the authored corner (100, 200) and of the size 400 by 300.
  EXPECT_EQ(panelItem.rect, (Rect{50, 100, 200, 150}));
  EXPECT_EQ(panelItem.color, background.color);
  EXPECT_EQ(panelItem.texture, "panel.png");
  EXPECT_EQ(panelItem.fill.type, ImageType::Simple);

  const UiDrawItem& barItem = list.items[2];
  EXPECT_EQ(barItem.rect, (Rect{55, 105, 100, 10}));
  // The bar was given neither texture nor colour, so it must show the defaults and take nothing
  // from its parent panel.
  EXPECT_EQ(barItem.texture, "");
  EXPECT_EQ(barItem.color, Color::White());
  EXPECT_EQ(barItem.fill.type, ImageType::Filled);
  EXPECT_EQ(barItem.fill.method, FillMethod::Radial360);
  EXPECT_EQ(barItem.fill.origin, 2);
  EXPECT_FALSE(barItem.fill.clockwise);
  EXPECT_FLOAT_EQ(barItem.fill.amount, 0.4f);

  const UiDrawItem& text = list.items[3];
  EXPECT_EQ(text.type, UiDrawItem::Type::Text);
  EXPECT_EQ(text.text, "Chapter 1");
  // The corner is (100 + 0, 200 + 250) units, halved to (50, 225). The size is 400 by 50 units,
  // halved for the canvas and doubled by the caption's own scale, which leaves the same numbers in
  // pixels.
  EXPECT_EQ(text.rect, (Rect{50, 225, 400, 50}));
  EXPECT_FLOAT_EQ(text.fontSize, 40.0f);  // 40 units, times 0.5 for the canvas, 2 for itself
  EXPECT_EQ(text.alignment, Alignment::MiddleCenter);
  EXPECT_EQ(text.color, Color::Red());

  // Switching the toggle on shows its mark, drawn last as the canvas's last child.
  toggle.GetGameObject().GetComponent<Toggle>()->SetIsOn(true);
  const UiDrawList after = UiSystem::Of(engine).BuildDrawList();
  ASSERT_EQ(after.items.size(), 5u);
  EXPECT_EQ(after.items[4].rect, (Rect{0, 0, 5, 5}));
}

}  // namespace
}  // namespace tarn::test
