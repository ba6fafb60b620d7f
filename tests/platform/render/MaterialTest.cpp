/*
 * Checks how materials and the PNG textures they name are read, from authored files through to the
 * renderer that lists them. Each test writes files into the fixture's content folder, then reads
 * them in one of two ways: by loading a scene, or through a Content object with a separate scratch
 * engine. The first way shows what a running scene sees, the second which problems are reported
 * and which data is kept. One small PNG built in memory serves as the good image, and the damaged
 * ones are mostly cut or patched from it.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>

#include "platform/render/MeshRenderer.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class MaterialTest : public SceneFixture {
 protected:
  // A 2 x 1 PNG: a red pixel on the left, a transparent blue one on the right.
  std::string Png() {
    // Four bytes a pixel, RGBA. The right pixel keeps blue 255 under alpha 0, so the later
    // comparison also shows that colour beneath full transparency survives loading.
    const unsigned char pixels[8] = {255, 0, 0, 255, 0, 0, 255, 0};
    std::string bytes;
    // The writer may hand over its output in several pieces, so the callback appends. The last
    // argument is the row stride: 2 pixels x 4 bytes = 8.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
          static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                                 static_cast<size_t>(size));
        },
        &bytes, 2, 1, 4, pixels, 8);
    return bytes;
  }
};

// The same material fills both slots, so the list must keep duplicates. Replacing the material at
// the end may change slot 0 only.
TEST_F(MaterialTest, AuthoredMaterialsReadTheirTextureAndRenderersListThem) {
  content.Write("textures/Tile.png", Png());
  content.Write("data/Tiled.json",
                R"({"type": "Material", "color": [1, 1, 1, 0.5], "texture": "textures/Tile.png",
                    "lit": false, "transparent": true})");
  content.Write("scenes/Main.json", R"({"objects": [{"name": "a", "components": [
      {"type": "MeshFilter", "mesh": "quad"},
      {"type": "MeshRenderer", "materials": ["data/Tiled.json", "data/Tiled.json"]}]}]})");
  content.WriteBuild({"Main"});
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Main")) << ErrorText();
  MeshRenderer* r = engine.Find("a")->GetComponent<MeshRenderer>();
  ASSERT_EQ(r->Materials().size(), 2u);
  const Material* m = r->GetMaterial();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->lit);
  EXPECT_TRUE(m->transparent);
  EXPECT_FLOAT_EQ(m->color.a, 0.5f);
  const Texture* t = m->texture.Get();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Width(), 2);
  EXPECT_EQ(t->Height(), 1);
  EXPECT_EQ(t->Pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 0}));
  EXPECT_EQ(t->DebugName(), "textures/Tile.png");

  Material& other = engine.CreateAsset<Material>("other");
  r->SetMaterial(&other);
  EXPECT_EQ(r->GetMaterial(), &other);
  EXPECT_EQ(r->Materials()[1].Get(), m);
}

// The empty build list is a problem as well, so the reports are joined and searched, not counted.
// A bad image is reported under its own name and again at the field of the material that uses it.
TEST_F(MaterialTest, ABrokenTextureIsAProblemOfItsFile) {
  content.Write("textures/Bad.png", "not an image");
  content.Write("textures/Wrong.jpg", "x");
  content.Write("data/Bad.json", R"({"type": "Material", "texture": "textures/Bad.png"})");
  content.Write("data/Jpeg.json", R"({"type": "Material", "texture": "textures/Wrong.jpg"})");
  content.WriteBuild({});
  Content& c = UseContent();
  Engine scratch;
  std::string all;
  for (const Problem& p : c.CheckAll(scratch)) all += p.ToString() + "\n";
  EXPECT_NE(all.find("textures/Bad.png: not a readable image"), std::string::npos) << all;
  EXPECT_NE(all.find("textures/Wrong.jpg: a texture is a PNG file ending in .png"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("data/Bad.json: /texture: \"textures/Bad.png\": asset"), std::string::npos)
      << all;
}

TEST_F(MaterialTest, EachWayAPngIsBrokenIsNamed) {
  const std::string good = Png();
  // Overwrites bytes in a copy and keeps the length. The chunk's checksum is left stale, so the
  // patched cases get their messages only if the reader does not reject the checksum first.
  auto patched = [&](size_t at, std::string bytes) {
    std::string out = good;
    out.replace(at, bytes.size(), bytes);
    return out;
  };
  // In a PNG the width is at byte 16, the height at 20, the bit depth at 24 and the colour type at
  // 25. A cut at 20 therefore ends inside the header chunk, and one at 40 just after it, which
  // ends at 33. Bytes 00 01 86 a0 are 100000. Strings with zero bytes need their explicit length,
  // or they would end at the first zero.
  const struct {
    std::string bytes;
    const char* message;
  } cases[] = {
      {"not an image", "not a readable image: the file is not a PNG"},
      {good.substr(0, 20), "not a readable image: the PNG header is cut off or corrupt"},
      {good.substr(0, 40), "not a readable image: the image data is cut off or corrupt"},
      {patched(16, std::string("\0\x01\x86\xa0\0\x01\x86\xa0", 8)),
       "100000 x 100000 pixels: the largest side allowed is 8192"},
      {patched(16, std::string(8, '\0')), "0 x 0 pixels: an image needs at least one pixel"},
      // Colour type 3 (palette) without a PLTE chunk.
      {patched(24, std::string("\x08\x03", 2)),
       "not a readable image: a palette image without its palette"},
  };
  for (const auto& c : cases) {
    // Every case reuses one path, so a new Content and Engine keep an earlier result from being
    // returned.
    Content folder(content.Root());
    content.Write("textures/Bad.png", c.bytes);
    Engine scratch;
    ProblemList problems;
    EXPECT_EQ(folder.SourcedAsset("textures/Bad.png", scratch, problems), nullptr);
    ASSERT_EQ(problems.size(), 1u) << c.message;
    EXPECT_EQ(problems[0].message, c.message);
  }
}

TEST_F(MaterialTest, ACheckOrARunThatDrawsNothingKeepsATexturesSizeButNoPixels) {
  content.Write("textures/Tile.png", Png());
  content.WriteBuild({});
  for (const bool checking : {true, false}) {
    Content folder(content.Root());
    Engine scratch;
    if (checking)
      EXPECT_TRUE(folder.CheckAll(scratch).size() == 1u);  // the empty build list
    else
      folder.SetDecoding(Content::DecodedData::NoPixels);
    ProblemList problems;
    // The cast gives null for a missing asset and for one of another type, so the next check
    // covers both.
    const auto* t =
        dynamic_cast<Texture*>(folder.SourcedAsset("textures/Tile.png", scratch, problems));
    ASSERT_NE(t, nullptr) << checking;
    EXPECT_EQ(t->Width(), 2);
    EXPECT_EQ(t->Height(), 1);
    EXPECT_TRUE(t->Pixels().empty()) << checking;
  }
}

}  // namespace
}  // namespace tarn::test
