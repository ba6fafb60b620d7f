/*
 * Writes material, texture and scene files as test content and checks what is made of them. One
 * test loads a scene and reads the material and its pixels back through the renderer; the other
 * runs the content check and searches its messages for unusable textures. Both write their files
 * first and call UseContent afterwards.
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
    // Four bytes per pixel in the order red, green, blue, alpha, which makes the row 8 bytes long.
    const unsigned char pixels[8] = {255, 0, 0, 255, 0, 0, 255, 0};
    std::string bytes;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
          // The writer may hand over its output in several pieces, so they are appended rather
          // than assigned.
          static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                                 static_cast<size_t>(size));
        },
        &bytes, 2, 1, 4, pixels, 8);
    return bytes;
  }
};

TEST_F(MaterialTest, AuthoredMaterialsReadTheirTextureAndRenderersListThem) {
  content.Write("textures/Tile.png", Png());
  content.Write("data/Tiled.json",
                R"({"type": "Material", "color": [1, 1, 1, 0.5], "texture": "textures/Tile.png",
                    "lit": false, "transparent": true})");
  // The same file is listed twice to fill two slots, which lets the end of the test change one and
  // compare the other.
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
  // The right pixel keeps its blue of 255 although its alpha is 0: colours are neither multiplied
  // by alpha nor cleared.
  EXPECT_EQ(t->Pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 0}));
  EXPECT_EQ(t->DebugName(), "textures/Tile.png");

  Material& other = engine.CreateAsset<Material>("other");
  // Replaces the first slot only; the second still holds the loaded material.
  r->SetMaterial(&other);
  EXPECT_EQ(r->GetMaterial(), &other);
  EXPECT_EQ(r->Materials()[1].Get(), m);
}

TEST_F(MaterialTest, ABrokenTextureIsAProblemOfItsFile) {
  content.Write("textures/Bad.png", "not an image");
  content.Write("textures/Wrong.jpg", "x");
  content.Write("data/Bad.json", R"({"type": "Material", "texture": "textures/Bad.png"})");
  content.Write("data/Jpeg.json", R"({"type": "Material", "texture": "textures/Wrong.jpg"})");
  // No scene is in the build, so the check has to find these files without a scene leading to
  // them.
  content.WriteBuild({});
  Content& c = UseContent();
  Engine scratch;
  std::string all;
  // Joined into one text, so the expectations do not depend on the order or number of problems.
  for (const Problem& p : c.CheckAll(scratch)) all += p.ToString() + "\n";
  EXPECT_NE(all.find("textures/Bad.png: not a readable image"), std::string::npos) << all;
  EXPECT_NE(all.find("textures/Wrong.jpg: a texture is a PNG file ending in .png"),
            std::string::npos)
      << all;
  // The bad image is reported a second time at the material that refers to it, with the path of
  // the field.
  EXPECT_NE(all.find("data/Bad.json: /texture: \"textures/Bad.png\": asset"), std::string::npos)
      << all;
}

}  // namespace
}  // namespace tarn::test
