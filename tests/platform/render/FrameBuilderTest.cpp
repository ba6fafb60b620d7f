/*
 * Builds render frames from small scenes and checks which draw items FrameBuilder puts out, in
 * what order and under which light. The fixture's constructor sets up a tagged camera, Shape
 * places mesh renderers around it, and Build runs a fresh builder over the engine; one test keeps
 * its own builder to see changes between frames. Items land in the frame's opaque or transparent
 * list, while the culled count tells how many the view volume shut out. Since items name no
 * object, the tests recognise them by position, material, sub-mesh or depth.
 */
#include "platform/render/FrameBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/camera/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFrame.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class FrameBuilderTest : public SceneFixture {
 protected:
  // The camera stays where Make puts it, and the positions in most tests assume a view from the
  // origin along +z.
  FrameBuilderTest() {
    GameObject& view = Make("view");
    view.SetTag("MainCamera");
    camera = &view.AddComponent<Camera>();
    camera->SetClearColor({0.1f, 0.2f, 0.3f, 1.0f});
  }
  // Without a material the renderer is left as it was created. The renderer is returned so that a
  // test can switch it off, change its mesh or reach its object.
  MeshRenderer& Shape(const char* name, Vector3 at, Material* material = nullptr,
                      PrimitiveType type = PrimitiveType::Cube) {
    GameObject& go = Make(name);
    go.GetTransform().SetPosition(at);
    go.AddComponent<MeshFilter>().SetMesh(&Mesh::Primitive(engine, type));
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    if (material != nullptr) r.SetMaterial(material);
    return r;
  }
  Material& Glass() {
    Material& m = engine.CreateAsset<Material>("glass");
    m.transparent = true;
    return m;
  }
  // A new builder for every call, so nothing remembered from an earlier frame can hide a mistake
  // or cause one.
  RenderFrame Build() {
    RenderFrame frame;
    FrameBuilder().Build(engine, frame);
    return frame;
  }
  // Matches the translation column of the model matrix with object positions. Shapes in one test
  // therefore need distinct positions: two at the same place would both be listed for a single
  // item. The names follow the order of the items.
  std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    // Items carry no object; find the one whose position the model matrix holds.
    for (const DrawItem& item : items)
      for (GameObject* go : engine.AllObjects())
        if (go->GetTransform().Position() ==
                Vector3{item.model(0, 3), item.model(1, 3), item.model(2, 3)} &&
            go->GetComponent<MeshRenderer>() != nullptr)
          out.push_back(go->Name());
    return out;
  }
  Camera* camera = nullptr;
};

TEST_F(FrameBuilderTest, WhatIsOutsideTheViewOrSwitchedOffIsLeftOut) {
  Shape("ahead", {0, 0, 5});
  Shape("behind", {0, 0, -5});
  Shape("far beyond", {0, 0, 2000});
  Shape("off to the side", {50, 0, 5});
  Shape("disabled", {1, 0, 5}).SetEnabled(false);
  Shape("inactive", {-1, 0, 5}).GetGameObject().SetActive(false);
  // Its centre is outside the view but its bounds reach in.
  Shape("straddling", {0, 0, 0.3f});
  MeshRenderer& destroyed = Shape("destroyed", {0, 1, 5});
  engine.Destroy(destroyed.GetGameObject());
  Step();

  const RenderFrame frame = Build();
  EXPECT_TRUE(frame.hasCamera);
  EXPECT_EQ(frame.clearColor, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(Names(frame.opaque), (std::vector<std::string>{"ahead", "straddling"}));
  // Behind, far beyond and off to the side. The disabled, inactive and destroyed shapes are
  // dropped without being counted, because the count covers just what the view volume rejects.
  EXPECT_EQ(frame.culled, 3u);
  EXPECT_EQ(frame.width, engine.GetScreen().width);

  // Adds a second object of that name with an enabled renderer, so the empty frame below can be
  // due to the missing camera alone.
  Shape("inactive", {0, 0, 0}).SetEnabled(true);
  engine.Find("disabled");  // still there, still off
  camera->SetEnabled(false);
  const RenderFrame none = Build();
  EXPECT_FALSE(none.hasCamera);
  EXPECT_TRUE(none.opaque.empty());
}

// Each face of a turned view volume, found from the camera's own viewport mapping: a cube
// whose bounding sphere just reaches in is drawn, one just beyond is left out.
TEST_F(FrameBuilderTest, BoundsJustInsideEachFaceAreDrawnAndJustOutsideAreNot) {
  // Turned about two axes and moved off the origin, so that no face lines up with a world axis and
  // a sign or axis mix-up shows.
  camera->GetTransform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(10, 30, 0));
  camera->SetFarClipPlane(50);
  const float radius = std::sqrt(3.0f) / 2;  // a unit cube's
  auto at = [&](float vx, float vy, float z) { return camera->ViewportToWorldPoint({vx, vy, z}); };
  // A point well inside the volume, used to tell which way is out.
  const Vector3 middle = at(0.5f, 0.5f, 20);
  struct Face {
    const char* name;
    Vector3 point, outwards;
  };
  // Finds a side face as a plane through two edges lying in it: one from depth 20 to 30 at the
  // same viewport point, one along the border by (ux, uy). For the right face that is a step of
  // 0.2 up the line vx = 1. Their cross product is the normal.
  auto side = [&](const char* name, float vx, float vy, float ux, float uy) {
    const Vector3 p = at(vx, vy, 20);
    Vector3 n = Vector3::Cross(at(vx, vy, 30) - p, at(vx + ux, vy + uy, 20) - p).Normalized();
    // The order of the edges decides the sign of the cross product, so a normal that points
    // towards the middle is turned round.
    if (Vector3::Dot(n, p - middle) < 0) n = -n;
    return Face{name, p, n};
  };
  const Vector3 forward = camera->GetTransform().Forward();
  const Face faces[] = {side("right", 1, 0.5f, 0, 0.2f),
                        side("left", 0, 0.5f, 0, 0.2f),
                        side("top", 0.5f, 1, 0.2f, 0),
                        side("bottom", 0.5f, 0, 0.2f, 0),
                        {"near", at(0.5f, 0.5f, camera->NearClipPlane()), -forward},
                        {"far", at(0.5f, 0.5f, 50), forward}};
  // The bounding radius is about 0.866. At -0.05 the centre lies 0.816 outside the face and the
  // sphere still reaches in by 0.05; at 0.05 it lies 0.916 outside and falls short by as much.
  for (const Face& face : faces)
    for (float beyond : {-0.05f, 0.05f}) {
      GameObject& go =
          Shape(face.name, face.point + face.outwards * (radius + beyond)).GetGameObject();
      const RenderFrame frame = Build();
      EXPECT_EQ(frame.opaque.size(), beyond < 0 ? 1u : 0u) << face.name << " " << beyond;
      EXPECT_EQ(frame.culled, beyond < 0 ? 0u : 1u) << face.name << " " << beyond;
      // Switched off before the next placement, so each frame holds one live cube and the counts
      // can be exactly 0 or 1.
      go.SetActive(false);
    }
}

TEST_F(FrameBuilderTest, TransparentItemsComeFarthestFirstAfterOpaqueOnesGroupedByMaterial) {
  Material& glass = Glass();
  Material& red = engine.CreateAsset<Material>("red");
  Material& blue = engine.CreateAsset<Material>("blue");
  // The materials are added interleaved, and the two red shapes differ in mesh, so neither the
  // order of adding nor a shared mesh would group them by itself.
  Shape("near glass", {0, 0, 3}, &glass);
  Shape("red 1", {1, 0, 8}, &red);
  Shape("far glass", {0, 0, 9}, &glass);
  Shape("blue", {-1, 0, 8}, &blue);
  Shape("middle glass", {0.5f, 0, 6}, &glass);
  Shape("red 2", {2, 0, 8}, &red, PrimitiveType::Sphere);
  Step();
  const RenderFrame frame = Build();
  EXPECT_EQ(Names(frame.transparent),
            (std::vector<std::string>{"far glass", "middle glass", "near glass"}));
  // With blue first the reds are items 1 and 2, otherwise items 0 and 1. Item 1 is red in both
  // cases, and blue in the middle fails the comparison.
  ASSERT_EQ(frame.opaque.size(), 3u);
  // The two red items are neighbours, whichever material sorts first.
  EXPECT_EQ(frame.opaque[1].material,
            frame.opaque[frame.opaque[0].material == &blue ? 2 : 0].material);
}

// Equal depths keep the order the renderers were added in; a depth that is not a number
// still has a place (beyond every other), so the sort is never handed an invalid order.
TEST_F(FrameBuilderTest, TransparentDepthsSortTotally) {
  Material& glass = Glass();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Three shapes share depth 10, at x -1, 1 and 2 in the order of adding, with other depths mixed
  // in between.
  const Vector3 at[] = {{-1, 0, 10}, {0, 0, nan}, {1, 0, 10},  {0, 0, 30},
                        {0, 1, 20},  {2, 0, 10},  {0, 0, 1.5f}};
  for (const Vector3& p : at) Shape("glass", p, &glass);
  const RenderFrame frame = Build();
  std::vector<float> depths, xs;
  for (const DrawItem& item : frame.transparent) {
    depths.push_back(item.depth);
    xs.push_back(item.model(0, 3));
  }
  // Seven items also means that the shape with the NaN position is not culled.
  ASSERT_EQ(depths.size(), 7u);
  EXPECT_TRUE(std::isnan(depths[0]));
  // NaN never equals itself, so the first depth is checked apart and left out of this comparison.
  EXPECT_EQ(std::vector<float>(depths.begin() + 1, depths.end()),
            (std::vector<float>{30, 20, 10, 10, 10, 1.5f}));
  // NaN, 30 and 20 take the first three places, which leaves indices 3 to 5 for the ties at depth
  // 10.
  EXPECT_EQ(std::vector<float>(xs.begin() + 3, xs.begin() + 6), (std::vector<float>{-1, 1, 2}));
}

TEST_F(FrameBuilderTest, TheFirstEnabledLightLightsTheFrameAndMaterialsFollowSubMeshes) {
  EXPECT_FALSE(Build().hasLight);
  GameObject& sun = Make("sun");
  sun.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));  // shining straight down
  Light& light = sun.AddComponent<Light>();
  light.color = {1, 0.5f, 0, 1};
  light.intensity = 2;
  // Added later, so it has no effect until the first light is switched off at the end.
  Make("second sun").AddComponent<Light>().intensity = 7;

  Mesh& mesh = engine.CreateAsset<Mesh>("two parts");
  // Sub-meshes are given as first index and count: {0, 3} is the triangle 0 1 2 and {3, 3} the
  // same triangle wound the other way.
  mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 1}, {}, {}, {{0, 3}, {3, 3}});
  MeshRenderer& r = Shape("two", {0, 0, 5});
  r.GetComponent<MeshFilter>()->SetMesh(&mesh);
  Material& a = engine.CreateAsset<Material>("a");
  r.SetMaterials({&a});
  const RenderFrame frame = Build();
  EXPECT_TRUE(frame.hasLight);
  // The vector points to the light, opposite to the way it shines, hence up for a sun shining
  // down.
  EXPECT_TRUE(Approximately(frame.toLight, Vector3::Up(), 1e-5f));
  // Intensity scales the colour but not the alpha: (1, 0.5, 0) times 2 gives (2, 1, 0), and alpha
  // stays 1.
  EXPECT_EQ(frame.lightColor, (Color{2, 1, 0, 1}));
  ASSERT_EQ(frame.opaque.size(), 2u);
  // The last material serves the sub-meshes beyond the list.
  EXPECT_EQ(frame.opaque[0].material, &a);
  EXPECT_EQ(frame.opaque[1].material, &a);
  EXPECT_EQ(frame.opaque[1].subMesh, 1);

  light.SetEnabled(false);
  // The second sun takes over with its untouched colour, whose red of 1 times 7 gives 7.
  EXPECT_FLOAT_EQ(Build().lightColor.r, 7.0f);
}

// A builder keeps its renderers' drawing order between frames; whatever changes in between
// must show in the next frame.
TEST_F(FrameBuilderTest, OneBuilderSeesWhatChangesBetweenItsFrames) {
  Material& red = engine.CreateAsset<Material>("red");
  Material& blue = engine.CreateAsset<Material>("blue");
  MeshRenderer& a = Shape("a", {-2, 0, 5}, &red);
  Shape("b", {0, 0, 5}, &blue);
  Shape("c", {2, 0, 5}, &red, PrimitiveType::Sphere);
  MeshRenderer& later = Shape("later", {0, 2, 5}, &blue);
  // Without a mesh this renderer draws nothing, so the first frame has three items.
  later.GetComponent<MeshFilter>()->SetMesh(nullptr);
  FrameBuilder builder;
  RenderFrame frame;
  // Builds the next frame with the kept builder into the same frame object, then lists the opaque
  // materials. Each call is one more frame, and the items of the last one must not linger.
  auto materials = [&] {
    builder.Build(engine, frame);
    std::vector<const Material*> out;
    for (const DrawItem& item : frame.opaque) out.push_back(item.material);
    return out;
  };
  // True when equal materials stand in one unbroken run. In red, blue, red the items 0 and 2 match
  // but item 1 differs, so it fails. Which group comes first does not matter.
  auto grouped = [](const std::vector<const Material*>& list) {
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 2; j < list.size(); ++j)
        if (list[i] == list[j] && list[i + 1] != list[i]) return false;
    return true;
  };
  EXPECT_EQ(materials().size(), 3u);

  // Now a and b are both blue, so an order kept from the first frame would no longer be grouped.
  a.SetMaterial(&blue);
  std::vector<const Material*> now = materials();
  EXPECT_EQ(std::count(now.begin(), now.end(), &blue), 2);
  EXPECT_TRUE(grouped(now));

  later.GetComponent<MeshFilter>()->SetMesh(&Mesh::Primitive(engine, PrimitiveType::Cube));
  now = materials();
  EXPECT_EQ(std::count(now.begin(), now.end(), &blue), 3);
  EXPECT_TRUE(grouped(now));

  // A plain field with no setter to announce the change, so the builder has to look at it again
  // for every frame. Only c is still red, and it moves to the transparent list, leaving a, b and
  // later.
  red.transparent = true;
  EXPECT_EQ(materials().size(), 3u);
  EXPECT_EQ(Names(frame.transparent), std::vector<std::string>{"c"});
  red.transparent = false;

  // New geometry: two sub-meshes, and bounds that reach into the view from behind it.
  Mesh& mesh = engine.CreateAsset<Mesh>("long");
  mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {}, {}, {{0, 3}});
  MeshRenderer& behind = Shape("behind", {0, 0, -20}, &red);
  behind.GetComponent<MeshFilter>()->SetMesh(&mesh);
  builder.Build(engine, frame);
  EXPECT_EQ(frame.culled, 1u);
  // The third vertex moves to z 40, so the mesh placed at z -20 now extends to z 20, into the
  // view. The four shapes from before plus two sub-meshes make six items; bounds or sub-meshes
  // remembered from the old geometry would give fewer.
  mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 40}}, {0, 1, 2, 0, 2, 1}, {}, {},
                   {{0, 3}, {3, 3}});
  builder.Build(engine, frame);
  EXPECT_EQ(frame.culled, 0u);
  EXPECT_EQ(frame.opaque.size(), 6u);

  // No material draws the default look; a renderer switched off draws nothing.
  a.SetMaterials({});
  behind.SetEnabled(false);
  // Left are a with no material, b and later in blue, and c in red.
  now = materials();
  EXPECT_EQ(std::count(now.begin(), now.end(), nullptr), 1);
  EXPECT_EQ(now.size(), 4u);
  EXPECT_TRUE(grouped(now));
}

// Particles with an opaque material join the groups of the renderers that share it.
TEST_F(FrameBuilderTest, OpaqueParticlesAreGroupedWithRenderers) {
  Material& red = engine.CreateAsset<Material>("red");
  Material& blue = engine.CreateAsset<Material>("blue");
  Shape("red quad", {-1, 0, 5}, &red, PrimitiveType::Quad);
  Shape("blue quad", {1, 0, 5}, &blue, PrimitiveType::Quad);
  for (Material* material : {&red, &blue}) {
    ParticleSystem& sparks = Make("sparks").AddComponent<ParticleSystem>();
    sparks.material = material;
    // With no speed the burst stays at the emitter, inside the view. No step runs after Play, so
    // the three particles must exist at once.
    sparks.burst = 3;
    sparks.speed = 0.0f;
    sparks.GetTransform().SetPosition({0, 0, 5});
    sparks.Play();
  }
  const RenderFrame frame = Build();
  // Two quads and two bursts of three.
  ASSERT_EQ(frame.opaque.size(), 8u);
  EXPECT_TRUE(frame.transparent.empty());
  // Each material's four items follow each other.
  for (size_t i = 1; i < frame.opaque.size(); ++i) {
    // Item 4 starts the second material's group, so it may differ from the one before it.
    if (i == 4) continue;
    EXPECT_EQ(frame.opaque[i].material, frame.opaque[i - 1].material) << i;
  }
}

}  // namespace
}  // namespace tarn::test
