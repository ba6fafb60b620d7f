/*
 * Checks the pass that carries the UI into the render pipeline and supplies its fonts and
 * textures. Some tests step the engine with a counting backend attached; others call Draw or
 * AtlasFor directly on the engine's one pass. Font atlases and loaded textures are kept between
 * calls, as shown by comparing pointers, and a missing file must be logged once however often it
 * is asked for. The test of real glyphs is skipped when the default font isn't there.
 */
#include "platform/ui/UiRenderPass.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextLayout.h"
#include "tests/platform/ui/UiFixture.h"

namespace tarn::test {
namespace {

// Stands in for a window's renderer. It counts the frames but keeps the vertex count of the last
// one only, so a UI drawn twice in a frame would show up as 12 and not 6.
class CountingBackend final : public RenderBackend {
 public:
  void Render(const RenderFrame& frame) override {
    ++frames;
    vertices = frame.overlayVertices.size();
  }
  int frames = 0;
  size_t vertices = 0;
};

class UiRenderPassTest : public UiFixture {
 protected:
  // The box is 400 by 100 pixels at the origin, the same as the one the layout checks use.
  UiDrawItem TextItem(std::string text, float size) {
    UiDrawItem item;
    item.type = UiDrawItem::Type::Text;
    item.rect = {0, 0, 400, 100};
    item.text = std::move(text);
    item.fontSize = size;
    return item;
  }
  static bool HaveFont() { return std::filesystem::exists(UiRenderPass::kDefaultFont); }
};

TEST_F(UiRenderPassTest, HookedToAWindowsPipelineItDrawsTheUiOnceAFrameAndHeadlessNothing) {
  Box("Panel", {100, 200}, {300, 50}).GetGameObject().AddComponent<Image>();
  UiRenderPass& pass = UiRenderPass::Of(engine);
  pass.Hook();
  pass.Hook();
  Step();
  // Until a backend is attached, stepping must add no overlay, even with the pass hooked.
  EXPECT_TRUE(RenderPipeline::Of(engine).LastFrame().overlayVertices.empty());

  CountingBackend backend;
  RenderPipeline::Of(engine).Attach(engine, &backend);
  Step(2);
  EXPECT_EQ(backend.frames, 2);
  EXPECT_EQ(backend.vertices, 6u);  // one rectangle, though hooked twice
  const OverlayVertex& corner = RenderPipeline::Of(engine).LastFrame().overlayVertices[0];
  // Relies on the first vertex being the bottom-left corner. Canvas units are pixels here, so the
  // authored numbers come back unchanged.
  EXPECT_FLOAT_EQ(corner.position.x, 100);
  EXPECT_FLOAT_EQ(corner.position.y, 200);
  // The backend is a local and the engine belongs to the fixture and outlives it, so it has to be
  // detached before this test returns.
  RenderPipeline::Of(engine).Attach(engine, nullptr);
}

TEST_F(UiRenderPassTest, WithoutTheFontFileTextsAreNotDrawnAndThatIsLoggedOnce) {
  UiRenderPass& pass = UiRenderPass::Of(engine);
  pass.SetFontPath((content.Root() / "NoSuch.ttf").string());
  RenderFrame frame;
  // Three draws of two texts in two sizes would make six failures, but a single error is expected:
  // the failure is remembered for the font, not per size or text.
  for (int i = 0; i < 3; ++i) pass.Draw({{TextItem("Hello", 24), TextItem("again", 48)}}, frame);
  EXPECT_TRUE(frame.overlayVertices.empty());
  const auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 1u) << ErrorText();
  EXPECT_NE(errors[0].find("NoSuch.ttf"), std::string::npos) << errors[0];

  UiRenderPass& other = UiRenderPass::Of(engine);  // the same pass: the font stays missing
  EXPECT_EQ(&other, &pass);
  EXPECT_EQ(pass.AtlasFor(24), nullptr);
}

TEST_F(UiRenderPassTest, ABrokenFontFileIsLoggedAndSkippedToo) {
  // Unlike the missing file above, this one can be opened, so the failure comes from its contents
  // and has its own message.
  content.Write("Broken.ttf", "not a font at all");
  UiRenderPass& pass = UiRenderPass::Of(engine);
  pass.SetFontPath((content.Root() / "Broken.ttf").string());
  EXPECT_EQ(pass.AtlasFor(24), nullptr);
  EXPECT_TRUE(log.HasError("is not a TrueType font")) << ErrorText();
}

TEST_F(UiRenderPassTest, TheFontIsBakedOncePerWholePixelSizeWithAsciiAndLatin1) {
  if (!HaveFont()) GTEST_SKIP() << UiRenderPass::kDefaultFont << " is missing (scripts/setup)";
  UiRenderPass& pass = UiRenderPass::Of(engine);
  const FontAtlas* a24 = pass.AtlasFor(24);
  ASSERT_NE(a24, nullptr);
  // Sizes are reduced to whole pixels, so 24.3 must return the very atlas made for 24.
  EXPECT_EQ(pass.AtlasFor(24.3f), a24);
  EXPECT_EQ(a24->pixelSize, 24);
  const FontAtlas* a48 = pass.AtlasFor(48);
  ASSERT_NE(a48, nullptr);
  EXPECT_NE(a48, a24);
  // Sizes are kept from 1 to kMaxBakedSize, so neither a huge nor a tiny request fails.
  EXPECT_EQ(pass.AtlasFor(1e9f)->pixelSize, Font::kMaxBakedSize);
  EXPECT_EQ(pass.AtlasFor(0.2f)->pixelSize, 1);

  EXPECT_GT(a24->ascent, 0.0f);
  EXPECT_LT(a24->descent, 0.0f);
  for (char32_t c : {U'A', U'z', U'0', U'~', U'\u00E9', U'\u00FF', U'\u00A9'})
    EXPECT_NE(a24->Find(c), nullptr) << static_cast<int>(c);
  EXPECT_EQ(a24->Find(U'\u4E2D'), nullptr);
  // Twice the size should give twice the advance; the tolerance of one pixel leaves room for
  // rounding.
  EXPECT_NEAR(a48->Find(U'M')->advance, 2 * a24->Find(U'M')->advance, 1.0);

  // The picture: white with the glyphs' coverage in alpha where 'A' is.
  const Texture* t = a24->texture;
  ASSERT_NE(t, nullptr);
  const FontGlyph& g = *a24->Find(U'A');
  // The glyph's uv is a fraction of the picture, so multiplying by its width and height gives the
  // first column and row to read.
  const int x0 = static_cast<int>(g.uv.x * static_cast<float>(t->Width()));
  const int y0 = static_cast<int>(g.uv.y * static_cast<float>(t->Height()));
  int covered = 0;
  // Counts the pixels of the glyph's box that are more than about half covered. Pixels are four
  // bytes each, and the + 3 picks alpha.
  for (int y = y0; y < y0 + static_cast<int>(g.box.height); ++y)
    for (int x = x0; x < x0 + static_cast<int>(g.box.width); ++x)
      covered += t->Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t->Width()) +
                              static_cast<size_t>(x)) *
                                 4 +
                             3] > 128;
  EXPECT_GT(covered, 20);
  EXPECT_EQ(t->Pixels()[0], 255);

  // Real glyphs: longer strings are wider, right alignment moves the block by the rest.
  const Rect box{0, 0, 400, 100};
  const TextLayout hello = LayOutText(*a24, "Hello", 24, box, Alignment::UpperLeft);
  // The two escaped bytes are one character in UTF-8. Twelve characters less the space make the 11
  // glyphs expected below; reading byte by byte would make 12.
  const TextLayout world = LayOutText(*a24, "Hello, w\xC3\xB6rld", 24, box, Alignment::UpperLeft);
  EXPECT_GT(hello.width, 30.0f);
  EXPECT_GT(world.width, hello.width + 60.0f);
  EXPECT_EQ(world.glyphs.size(), 11u);  // the space has no picture
  const TextLayout right = LayOutText(*a24, "Hello", 24, box, Alignment::UpperRight);
  EXPECT_NEAR(right.glyphs[0].rect.x - hello.glyphs[0].rect.x, 400 - hello.width, 1.0);

  RenderFrame frame;
  pass.Draw({{TextItem("Hi", 24)}}, frame);
  ASSERT_EQ(frame.overlayBatches.size(), 1u);
  EXPECT_EQ(frame.overlayBatches[0].texture, t);
  // Two glyphs of six vertices each, in one batch because they share the atlas.
  EXPECT_EQ(frame.overlayVertices.size(), 12u);
}

TEST_F(UiRenderPassTest, ImageTexturesComeFromTheContentAndOneThatIsMissingIsLoggedOnce) {
  const unsigned char pixels[4] = {10, 20, 30, 255};
  std::string png;
  // Makes a 1 by 1 picture of four channels in memory. The callback appends by length, since PNG
  // data contains zero bytes and can't be treated as a C string.
  stbi_write_png_to_func(
      [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
      },
      &png, 1, 1, 4, pixels, 4);
  content.Write("textures/Dot.png", png);
  content.WriteBuild({});
  UseContent();
  // The type is left at its default, which is drawn as a rectangle.
  auto item = [](std::string texture) {
    UiDrawItem i;
    i.rect = {0, 0, 10, 10};
    i.texture = std::move(texture);
    return i;
  };
  RenderFrame frame;
  UiRenderPass& pass = UiRenderPass::Of(engine);
  for (int i = 0; i < 2; ++i)
    pass.Draw({{item("Dot.png"), item("Gone.png"), item("textures/Dot.png")}}, frame);
  // Draw appends to the frame, so both rounds add up: dot, none, dot and dot, none, dot.
  ASSERT_EQ(frame.overlayBatches.size(), 5u);  // the second pass's first merges into the last
  const Texture* dot = frame.overlayBatches[0].texture;
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->Pixels(), (std::vector<uint8_t>{10, 20, 30, 255}));
  EXPECT_EQ(frame.overlayBatches[1].texture, nullptr);
  // The name with and without the textures folder leads to one and the same loaded texture.
  EXPECT_EQ(frame.overlayBatches[2].texture, dot);
  const auto errors = log.Errors();
  // Counts only errors that quote this name, so other log entries don't affect the result.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("'Gone.png'") != e.npos; }),
            1)
      << ErrorText();
}

}  // namespace
}  // namespace tarn::test
