/*
 * Feeds hand-made draw items to AppendUiOverlay and checks the triangles and batches it appends to
 * a render frame. No canvas or window is needed: textures and fonts come from callbacks in
 * UiOverlaySources, which some tests use to record what was asked for. Shapes are judged by
 * bounds, area and centroid, so the checks mostly hold whatever the order or winding of the
 * vertices.
 */
#include "platform/ui/UiOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Texture.h"

namespace tarn::test {
namespace {

// Leaves the texture name and the fill at their defaults, which gives a plain, whole rectangle.
UiDrawItem RectItem(Rect r, Color color = Color::Red()) {
  UiDrawItem item;
  item.type = UiDrawItem::Type::Rect;
  item.rect = r;
  item.color = color;
  return item;
}

// Passes origin and amount on unchanged, so a test can send values out of range and see how the
// overlay reads them.
UiDrawItem Filled(Rect r, FillMethod method, int origin, float amount, bool clockwise = true) {
  UiDrawItem item = RectItem(r);
  item.fill = {ImageType::Filled, method, origin, amount, clockwise};
  return item;
}

// Starts from an empty frame each time, so the vertices and batches found in it come from these
// items alone. The default sources do for items with no texture name and no text.
RenderFrame Build(const std::vector<UiDrawItem>& items, const UiOverlaySources& sources = {}) {
  RenderFrame frame;
  AppendUiOverlay(UiDrawList{items}, sources, frame);
  return frame;
}

// Bounds of a set of points, used for positions and for uv alike. It starts inside out, so the
// first point added sets all four sides; with no points it stays so. The case tables fill it
// directly, in the order left, bottom, right, top.
struct Box {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  void Add(Vector2 p) {
    left = std::min(left, p.x), bottom = std::min(bottom, p.y);
    right = std::max(right, p.x), top = std::max(top, p.y);
  }
};

// Sums the triangles, three vertices each, by half the cross product of two edges. The absolute
// value makes winding irrelevant, and overlapping triangles count twice, so an overlap shows as
// too large an area. Writing i + 2 < size also copes with an empty list, where size - 2 would wrap
// around.
float Area(const RenderFrame& f) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < f.overlayVertices.size(); i += 3) {
    const Vector2 a = f.overlayVertices[i].position;
    const Vector2 b = f.overlayVertices[i + 1].position;
    const Vector2 c = f.overlayVertices[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// Averages the triangles' centres weighted by area, so the result doesn't depend on how a shape is
// cut up. The weight is twice the area, and the factor cancels in the division. A frame without
// any area would divide zero by zero, so callers need a visible shape.
Vector2 Centroid(const RenderFrame& f) {
  Vector2 sum;
  float weight = 0.0f;
  for (size_t i = 0; i + 2 < f.overlayVertices.size(); i += 3) {
    const Vector2 a = f.overlayVertices[i].position;
    const Vector2 b = f.overlayVertices[i + 1].position;
    const Vector2 c = f.overlayVertices[i + 2].position;
    const float w = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    sum = {sum.x + w * (a.x + b.x + c.x) / 3, sum.y + w * (a.y + b.y + c.y) / 3};
    weight += w;
  }
  return {sum.x / weight, sum.y / weight};
}

TEST(UiOverlayTest, ARectangleIsTwoTrianglesOverItWithItsColourAndTheWholeTexture) {
  const RenderFrame f = Build({RectItem({10, 20, 100, 50}, {0.2f, 0.4f, 0.6f, 0.5f})});
  ASSERT_EQ(f.overlayVertices.size(), 6u);
  ASSERT_EQ(f.overlayBatches.size(), 1u);
  EXPECT_EQ(f.overlayBatches[0].texture, nullptr);
  EXPECT_EQ(f.overlayBatches[0].count, 6u);
  Box pos, uv;
  for (const OverlayVertex& v : f.overlayVertices) {
    pos.Add(v.position);
    uv.Add(v.uv);
    EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    EXPECT_FLOAT_EQ(v.color.g, 0.4f);
  }
  // The rectangle is given as corner and size, so its far sides are 10 + 100 = 110 and 20 + 50 =
  // 70.
  EXPECT_FLOAT_EQ(pos.left, 10);
  EXPECT_FLOAT_EQ(pos.bottom, 20);
  EXPECT_FLOAT_EQ(pos.right, 110);
  EXPECT_FLOAT_EQ(pos.top, 70);
  EXPECT_FLOAT_EQ(uv.left, 0);
  EXPECT_FLOAT_EQ(uv.top, 1);
  EXPECT_FLOAT_EQ(Area(f), 5000);
}

TEST(UiOverlayTest, StraightFillsCutTheRectangleAndItsTextureAtTheAmountFromTheOrigin) {
  const Rect r{100, 200, 200, 100};
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Box pos;
    Box uv;
  };
  // Each row gives the expected bounds, then the uv. For the second row, a quarter of 200 is 50,
  // kept at the right: x from 250 to 300, and u from 0.75 to 1. The texture is cut with the shape,
  // not squeezed into it.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {100, 200, 150, 300}, {0, 0, 0.25f, 1}},
      {FillMethod::Horizontal, 1, 0.25f, {250, 200, 300, 300}, {0.75f, 0, 1, 1}},
      {FillMethod::Horizontal, 3, 0.5f, {200, 200, 300, 300}, {0.5f, 0, 1, 1}},  // modulo 2
      {FillMethod::Vertical, 0, 0.4f, {100, 200, 300, 240}, {0, 0, 1, 0.4f}},
      {FillMethod::Vertical, 1, 0.4f, {100, 260, 300, 300}, {0, 0.6f, 1, 1}},
      {FillMethod::Vertical, 0, 1.0f, {100, 200, 300, 300}, {0, 0, 1, 1}},
      {FillMethod::Horizontal, 0, 7.0f, {100, 200, 300, 300}, {0, 0, 1, 1}},  // read as 1
  };
  for (const Case& c : cases) {
    const RenderFrame f = Build({Filled(r, c.method, c.origin, c.amount)});
    // A straight cut leaves a rectangle, so two triangles are enough at any amount above zero.
    ASSERT_EQ(f.overlayVertices.size(), 6u);
    Box pos, uv;
    for (const OverlayVertex& v : f.overlayVertices) pos.Add(v.position), uv.Add(v.uv);
    const auto name = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin);
    EXPECT_FLOAT_EQ(pos.left, c.pos.left) << name;
    EXPECT_FLOAT_EQ(pos.bottom, c.pos.bottom) << name;
    EXPECT_FLOAT_EQ(pos.right, c.pos.right) << name;
    EXPECT_FLOAT_EQ(pos.top, c.pos.top) << name;
    EXPECT_NEAR(uv.left, c.uv.left, 1e-6) << name;
    EXPECT_NEAR(uv.bottom, c.uv.bottom, 1e-6) << name;
    EXPECT_NEAR(uv.right, c.uv.right, 1e-6) << name;
    EXPECT_NEAR(uv.top, c.uv.top, 1e-6) << name;
  }
  // An amount of zero must give no vertices at all, rather than triangles without area.
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360})
    EXPECT_TRUE(Build({Filled(r, m, 0, 0.0f)}).overlayVertices.empty());
}

TEST(UiOverlayTest, ARadialFillSweepsItsShareOfATurnFromTheOriginInItsDirection) {
  // A square: at eighths of a turn (edge middles and corners) the area is the amount of it.
  // The first quarter lies in the quadrant the
  // sweep enters first (bottom origin clockwise: towards the left, as seen).
  const Rect r{0, 0, 100, 100};
  struct Case {
    int origin;
    bool clockwise;
    float sx, sy;  // the first quarter's side of the centre
  };
  // Read with y upwards, origins 0 to 3 are the bottom, right, top and left edge middles.
  // Clockwise from the right goes down, hence (1, -1) for origin 1.
  const Case cases[] = {
      {0, true, -1, -1}, {0, false, 1, -1}, {1, true, 1, -1},   {1, false, 1, 1},  {2, true, 1, 1},
      {2, false, -1, 1}, {3, true, -1, 1},  {3, false, -1, -1}, {4, true, -1, -1},  // read modulo 4
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.origin) + (c.clockwise ? " cw" : " ccw");
    const RenderFrame quarter =
        Build({Filled(r, FillMethod::Radial360, c.origin, 0.25f, c.clockwise)});
    EXPECT_NEAR(Area(quarter), 2500, 0.5) << name;
    const Vector2 centroid = Centroid(quarter);
    // A full quadrant's centroid lies 25 from the centre on both axes. Multiplying by the expected
    // side makes that positive, so a sweep into the wrong quadrant gives -25 and fails.
    EXPECT_GT((centroid.x - 50) * c.sx, 10) << name;
    EXPECT_GT((centroid.y - 50) * c.sy, 10) << name;
    // An eighth is the triangle from the centre to an edge middle and a corner, 50 * 50 / 2 =
    // 1250, which is 10000 * 0.125. Between such angles a square's area isn't proportional to the
    // turn, so other amounts would not fit this formula.
    for (float amount : {0.125f, 0.375f, 0.5f, 0.875f, 1.0f})
      EXPECT_NEAR(Area(Build({Filled(r, FillMethod::Radial360, c.origin, amount, c.clockwise)})),
                  10000 * amount, 1.0)
          << name << " " << amount;
  }

  // A wide rectangle: the fan follows its corners, stays inside it and maps uv over it.
  const Rect wide{10, 20, 200, 100};
  const RenderFrame whole = Build({Filled(wide, FillMethod::Radial360, 0, 1.0f)});
  EXPECT_NEAR(Area(whole), 20000, 1.0);
  const RenderFrame part = Build({Filled(wide, FillMethod::Radial360, 2, 0.6f, false)});
  for (const OverlayVertex& v : part.overlayVertices) {
    EXPECT_GE(v.position.x, 10 - 1e-3);
    EXPECT_LE(v.position.x, 210 + 1e-3);
    EXPECT_GE(v.position.y, 20 - 1e-3);
    EXPECT_LE(v.position.y, 120 + 1e-3);
    // The uv follows from the position alone: x = 110 is halfway across the width of 200, so u is
    // 0.5.
    EXPECT_NEAR(v.uv.x, (v.position.x - 10) / 200, 1e-5);
    EXPECT_NEAR(v.uv.y, (v.position.y - 20) / 100, 1e-5);
  }
}

TEST(UiOverlayTest, ItemsKeepTheirOrderAndNeighboursWithOneTextureShareABatch) {
  Engine engine;
  const Texture& crate = engine.CreateAsset<Texture>("Crate");
  const Texture& glyphs = engine.CreateAsset<Texture>("glyphs");
  FontAtlas atlas;
  atlas.pixelSize = 10;
  atlas.ascent = 8;
  atlas.descent = -2;
  // One glyph: advance 10, a box 10 by 8 pixels, and a uv rectangle from 0.5 to 0.6 on both axes,
  // which lets the check on the glyph's uv below tell it from a whole texture.
  atlas.glyphs[U'a'] = {10.0f, {0, 0, 10, 8}, {0.5f, 0.5f, 0.1f, 0.1f}};
  atlas.texture = &glyphs;
  std::vector<std::string> asked;
  std::vector<float> sizes;
  UiOverlaySources sources;
  // Notes each request before answering, so the test can check which names were asked for and how
  // often.
  sources.texture = [&](const std::string& name) -> const Texture* {
    asked.push_back(name);
    return name == "Crate.png" ? &crate : nullptr;
  };
  sources.font = [&](float size) -> const FontAtlas* {
    sizes.push_back(size);
    return &atlas;
  };

  UiDrawItem text;
  text.type = UiDrawItem::Type::Text;
  text.rect = {0, 0, 100, 20};
  text.text = "aa";
  text.fontSize = 20;
  text.color = Color::Green();
  UiDrawItem crated = RectItem({0, 0, 10, 10});
  crated.texture = "Crate.png";
  UiDrawItem missing = RectItem({0, 0, 10, 10});
  missing.texture = "Gone.png";
  const RenderFrame f = Build({RectItem({0, 0, 5, 5}), RectItem({5, 5, 5, 5}), text, crated, crated,
                               missing, RectItem({0, 0, 1, 1})},
                              sources);

  // Seven items give four batches: two plain, the text, two crates, then the missing texture
  // together with the last plain one. The first and last batch both have no texture but stay
  // apart, as joining them would change the drawing order.
  ASSERT_EQ(f.overlayBatches.size(), 4u);
  EXPECT_EQ(f.overlayBatches[0].texture, nullptr);
  EXPECT_EQ(f.overlayBatches[0].count, 12u);
  EXPECT_EQ(f.overlayBatches[1].texture, &glyphs);
  EXPECT_EQ(f.overlayBatches[1].count, 12u);  // two glyphs
  EXPECT_EQ(f.overlayBatches[2].texture, &crate);
  EXPECT_EQ(f.overlayBatches[2].count, 12u);
  EXPECT_EQ(f.overlayBatches[3].texture, nullptr);  // a texture not found draws plain
  EXPECT_EQ(f.overlayBatches[3].count, 12u);
  // The batches must cover the vertices in sequence without gap or overlap: they start at 0, 12,
  // 24 and 36 and end at 48.
  size_t next = 0;
  for (const OverlayBatch& b : f.overlayBatches) {
    EXPECT_EQ(b.first, next);
    next += b.count;
  }
  EXPECT_EQ(next, f.overlayVertices.size());
  // Rectangles without a texture name ask for nothing. The crate is asked for once per item, so
  // any caching is up to the source.
  EXPECT_EQ(asked, (std::vector<std::string>{"Crate.png", "Crate.png", "Gone.png"}));
  // One request for the whole text, not one per glyph.
  EXPECT_EQ(sizes, std::vector<float>{20.0f});
  // The glyphs carry the text's colour and the atlas's uv.
  const OverlayVertex& glyph = f.overlayVertices[12];
  EXPECT_FLOAT_EQ(glyph.color.g, 1.0f);
  EXPECT_GE(glyph.uv.x, 0.5f);
  EXPECT_LE(glyph.uv.x, 0.6f);

  // Without a font a text draws nothing and the rest is drawn.
  sources.font = [](float) -> const FontAtlas* { return nullptr; };
  const RenderFrame bare = Build({text, RectItem({0, 0, 1, 1})}, sources);
  ASSERT_EQ(bare.overlayBatches.size(), 1u);
  EXPECT_EQ(bare.overlayVertices.size(), 6u);
}

TEST(UiOverlayTest, TextWithinHalfAPixelOfTheAtlasSizeIsDrawnAtItAndOtherwiseScaled) {
  FontAtlas atlas;
  atlas.pixelSize = 10;
  atlas.ascent = 8;
  atlas.descent = -2;
  atlas.glyphs[U'a'] = {10.0f, {0, 0, 10, 8}, {0, 0, 1, 1}};
  UiOverlaySources sources;
  sources.font = [&atlas](float) { return &atlas; };
  // The first entry names std::pair so that the list's element type can be deduced for the braced
  // ones. Sizes 10.4 and 9.6 are 0.4 away from the atlas's 10 and keep its width; 12 is scaled by
  // 12 / 10.
  for (const auto& [size, width] : {std::pair{10.4f, 10.0f}, {9.6f, 10.0f}, {12.0f, 12.0f}}) {
    UiDrawItem text;
    text.type = UiDrawItem::Type::Text;
    text.rect = {0, 0, 100, 20};
    text.text = "a";
    text.fontSize = size;
    Box pos;
    // The loop binds to a member of the temporary frame, which keeps the whole frame alive until
    // the loop ends.
    for (const OverlayVertex& v : Build({text}, sources).overlayVertices) pos.Add(v.position);
    EXPECT_FLOAT_EQ(pos.right - pos.left, width) << size;
  }
}

}  // namespace
}  // namespace tarn::test
