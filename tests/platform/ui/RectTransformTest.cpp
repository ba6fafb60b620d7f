#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/scene/Transform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiFixture.h"

namespace tarn::test {
namespace {

// Compares with a tolerance because the sides come from float arithmetic; the checks are not
// fatal, so one failure still reports the other sides.
void ExpectRect(const Rect& actual, const Rect& expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeGiveThePixelRectangle) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, position, size, pivot;
    Rect pixels;
  };
  // Size is added to the span between the anchors, and the pivot's share of the result is taken
  // off the position. Centred: 1080 / 2 - 0.5 * 100 = 490 and 1920 / 2 - 0.5 * 50 = 935.
  // Stretched: 1080 - 40 = 1040 wide, starting at 540 - 520 = 20, so a negative size acts as a
  // margin shared by both sides.
  const Case cases[] = {
      {"centred point anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {0.5f, 0.5f},
       {490, 935, 100, 50}},
      {"offset from the centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, -20},
       {100, 50},
       {0.5f, 0.5f},
       {500, 915, 100, 50}},
      {"top-right corner, pivot top-right",
       {1, 1},
       {1, 1},
       {-10, -10},
       {200, 80},
       {1, 1},
       {870, 1830, 200, 80}},
      {"bottom-left, pivot bottom-left", {0, 0}, {0, 0}, {5, 5}, {10, 10}, {0, 0}, {5, 5, 10, 10}},
      {"stretched over the screen less a margin",
       {0, 0},
       {1, 1},
       {0, 0},
       {-40, -40},
       {0.5f, 0.5f},
       {20, 20, 1040, 1880}},
      {"a bar along the top", {0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1}, {0, 1820, 1080, 100}},
      {"pivot left, stretched in height",
       {0, 0},
       {0, 1},
       {30, 0},
       {60, 0},
       {0, 0.5f},
       {30, 0, 60, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The elements pile up on one canvas, but each is placed against the canvas and not its
    // siblings, so earlier cases do not shift later ones.
    RectTransform& rt = Element(c.name, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
    ExpectRect(rt.PixelRect(), c.pixels);
    // The Transform's world position is the pivot's pixel.
    const Vector3 p = rt.GetTransform().Position();
    EXPECT_NEAR(p.x, c.pixels.x + c.pivot.x * c.pixels.width, 1e-3f);
    EXPECT_NEAR(p.y, c.pixels.y + c.pivot.y * c.pixels.height, 1e-3f);
  }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInsideTheirParentsRectangle) {
  RectTransform& panel = Box("Panel", {100, 200}, {400, 300});
  // Anchored to the panel's bottom right at (500, 200), offset by (-10, 10) and pivoted on its own
  // right edge: x is 490 - 50 = 440.
  RectTransform& corner =
      Element("Corner", {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {1, 0}, &panel.GetTransform());
  RectTransform& fill =
      Element("Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, &panel.GetTransform());
  ExpectRect(corner.PixelRect(), {440, 210, 50, 50});
  ExpectRect(fill.PixelRect(), {100, 200, 400, 300});

  // The parent grows: anchored children follow on the next layout.
  panel.SetSizeDelta({600, 300});
  UiSystem::Of(engine).LayOut();
  // The panel grows rightwards from its bottom-left pivot to x 700, so the corner moves to 700 -
  // 10 - 50 = 640.
  ExpectRect(corner.LastPixelRect(), {640, 210, 50, 50});
  ExpectRect(fill.LastPixelRect(), {100, 200, 600, 300});

  // A scaled parent scales its children's pixels, and their distance from its pivot.
  panel.GetTransform().SetLocalScale({2, 2, 1});
  ExpectRect(fill.PixelRect(), {100, 200, 1200, 600});
  // Unscaled, the corner starts (540, 10) from the panel's pivot; doubled, that is (1080, 20)
  // added to (100, 200).
  ExpectRect(corner.PixelRect(), {1180, 220, 100, 100});

  // An object without a RectTransform fills its parent for its own children.
  GameObject& plain = Make("Plain", &panel.GetTransform());
  RectTransform& inner =
      Element("Inner", {0, 1}, {0, 1}, {0, 0}, {10, 10}, {0, 1}, &plain.GetTransform());
  // Hung from the top of a panel 300 high, its bottom is at 290; doubled and added to 200, that is
  // 780.
  ExpectRect(inner.PixelRect(), {100, 780, 20, 20});

  // An inactive element is not laid out and keeps its last rectangle.
  fill.GetGameObject().SetActive(false);
  panel.GetTransform().SetLocalScale({1, 1, 1});
  UiSystem::Of(engine).LayOut();
  // A fresh layout at scale 1 would have made it 600 by 300.
  ExpectRect(fill.LastPixelRect(), {100, 200, 1200, 600});
}

TEST_F(RectTransformTest, MovingTheTransformToAPixelPutsTheElementThere) {
  RectTransform& panel = Box("Panel", {100, 100}, {500, 500});
  RectTransform& marker = Element("Marker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20},
                                  {0.5f, 0.5f}, &panel.GetTransform());
  ExpectRect(marker.PixelRect(), {340, 340, 20, 20});

  marker.GetTransform().SetPosition({700, 1500, 0});
  // The anchor point is the panel's centre, (350, 350), which is subtracted from the pixel (700,
  // 1500).
  EXPECT_NEAR(marker.AnchoredPosition().x, 350, 1e-3f);
  EXPECT_NEAR(marker.AnchoredPosition().y, 1150, 1e-3f);
  ExpectRect(marker.PixelRect(), {690, 1490, 20, 20});
  // The move is kept as the anchored position: it survives further layouts and follows
  // its parent from there.
  UiSystem::Of(engine).LayOut();
  ExpectRect(marker.LastPixelRect(), {690, 1490, 20, 20});
  panel.SetAnchoredPosition({200, 100});
  ExpectRect(marker.PixelRect(), {790, 1490, 20, 20});

  // A relative move as well, and a set anchored position moves the Transform at once.
  marker.GetTransform().Translate({-90, 10, 0});
  // The pivot goes from (800, 1500) to (710, 1510); half the size of 20 comes off each.
  ExpectRect(marker.PixelRect(), {700, 1500, 20, 20});
  marker.SetAnchoredPosition({0, 0});
  // A zero offset is the centre of the panel, which now starts at (200, 100): 200 + 250 and 100 +
  // 250.
  EXPECT_NEAR(marker.GetTransform().Position().x, 450, 1e-3f);
  EXPECT_NEAR(marker.GetTransform().Position().y, 350, 1e-3f);

  // The authored x and y of a UI element's Transform are layout's: they are replaced.
  GameObject& authored = Make("Authored", &canvas.GetTransform());
  authored.GetTransform().SetLocalPosition({5, 5, 3});
  RectTransform& rt = authored.AddComponent<RectTransform>();
  EXPECT_EQ(rt.AnchoredPosition(), Vector2::Zero());
  // A new RectTransform is 100 by 100 and centred, hence 540 - 50 and 960 - 50; the authored 5, 5
  // has no effect.
  ExpectRect(rt.PixelRect(), {490, 910, 100, 100});
  EXPECT_EQ(authored.GetTransform().LocalPosition().z, 3.0f) << "z is left alone";
}

TEST_F(RectTransformTest, TheCanvasScalesToTheScreenByWidthHeightOrABlend) {
  struct Case {
    const char* name;
    int width, height;
    CanvasScaleMode mode;
    float match, factor;
    float scale;
  };
  const Case cases[] = {
      {"reference size", 1080, 1920, CanvasScaleMode::ScaleWithScreenSize, 0, 1, 1},
      {"half size", 540, 960, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1, 0.5f},
      {"wider, by width", 2160, 1920, CanvasScaleMode::ScaleWithScreenSize, 0, 1, 2},
      {"wider, by height", 2160, 1920, CanvasScaleMode::ScaleWithScreenSize, 1, 1, 1},
      // The blend is geometric: 2^0.5 * 1^0.5.
      {"wider, halfway", 2160, 1920, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1, 1.41421f},
      {"match beyond 1 reads as 1", 2160, 1920, CanvasScaleMode::ScaleWithScreenSize, 7, 1, 1},
      {"constant pixel size", 2160, 1920, CanvasScaleMode::ConstantPixelSize, 0, 3, 3},
      // Set by code past the bounds authored data is held to.
      {"huge factor reads as the largest", 2160, 1920, CanvasScaleMode::ConstantPixelSize, 0, 1e36f,
       1000},
      {"zero factor reads as the smallest", 2160, 1920, CanvasScaleMode::ConstantPixelSize, 0, 0,
       0.0001f},
  };
  RectTransform& box = Box("Box", {100, 50}, {200, 100});
  RectTransform& topRight = Element("TopRight", {1, 1}, {1, 1}, {0, 0}, {10, 10}, {1, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.GetScreen() = {c.width, c.height};
    canvas.scaleMode = c.mode;
    canvas.matchWidthOrHeight = c.match;
    canvas.scaleFactor = c.factor;
    EXPECT_NEAR(canvas.ScaleOn(engine.GetScreen()), c.scale, 1e-4f);
    const float s = c.scale;
    ExpectRect(box.PixelRect(), {100 * s, 50 * s, 200 * s, 100 * s}, 1e-2f);
    // Anchored to the screen's corner whatever the scale.
    ExpectRect(topRight.PixelRect(),
               {static_cast<float>(c.width) - 10 * s, static_cast<float>(c.height) - 10 * s, 10 * s,
                10 * s},
               1e-2f);
  }

  // A canvas under a moved and scaled parent still covers the screen.
  engine.GetScreen() = {1080, 1920};
  canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  GameObject& holder = Make("Holder");
  holder.GetTransform().SetPosition({3, 4, 5});
  holder.GetTransform().SetLocalScale({2, 2, 2});
  canvas.GetTransform().SetParent(&holder.GetTransform(), false);
  ExpectRect(box.PixelRect(), {100, 50, 200, 100});
}

TEST_F(RectTransformTest, OutsideACanvasTheRectangleSitsAtTheTransform) {
  GameObject& loose = Make("Loose");
  auto& rt = loose.AddComponent<RectTransform>();
  rt.SetSizeDelta({40, 20});
  // With the pivot at the bottom left, the rectangle starts at the position itself; a centred
  // pivot would put it at (280, 390).
  rt.SetPivot({0, 0});
  loose.GetTransform().SetPosition({300, 400, 0});
  ExpectRect(rt.PixelRect(), {300, 400, 40, 20});

  // A disabled canvas does not lay out its elements either.
  RectTransform& inside = Box("Inside", {10, 10}, {40, 20});
  canvas.SetEnabled(false);
  inside.GetTransform().SetPosition({500, 600, 0});
  // The position written to the Transform stands, and the authored corner (10, 10) no longer
  // counts.
  ExpectRect(inside.PixelRect(), {500, 600, 40, 20});
}

}  // namespace
}  // namespace tarn::test
