/*
 * Writes physics.json and scene files into the fixture's content directory, then asserts on the
 * problems found in them or on the engine that loads them. Check validates what is on disk with
 * objects of its own, while UseContent hands the content to the fixture's engine, which is when
 * physics.json is applied, so a test writes its files before that call. LoadSceneNow then shows
 * whether the scene may start, and ErrorText holds the problems that stopped it. The content, the
 * engine and these helpers are inherited through SceneFixture, and the larger tests loop over
 * tables of JSON snippets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/PhysicsRaycaster.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class PhysicsFileTest : public SceneFixture {
 protected:
  // The baseline scene puts Ball on layer "Player", which is not a built-in name. A test that
  // checks or loads this scene has to name that layer in physics.json, or replace the scene, to
  // avoid an unknown layer problem.
  void SetUp() override {
    content.WriteBuild({"Main"});
    content.Write("scenes/Main.json", R"({"objects": [
      {"name": "Ball", "layer": "Player", "position": [0, 10, 0],
       "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}
    ]})");
  }
  // Builds a new Content on the same directory and a new Engine for each call, so the result
  // reflects the files as they are now and the fixture's engine keeps its settings.
  ProblemList Check() {
    Content checked(content.Root());
    Engine scratch;
    return checked.CheckAll(scratch);
  }
  std::string File() const { return (content.Root() / "physics.json").string(); }
};

TEST_F(PhysicsFileTest, EveryProblemNamesTheFileAndPath) {
  // The message is only a part of the expected text, because some messages go on with details,
  // such as the parser's own words after "invalid JSON". The layer cases cover both directions of
  // a one-to-one mapping: a number that already has a name (4 is "Water") and a name that already
  // has a number ("UI" is 5). Paths go down to the element at fault, so "/ignoreCollisions/0/1" is
  // the second name of the first pair.
  struct Case {
    const char* json;
    const char* path;
    const char* message;
  } cases[] = {
      {"[1]", "", "expected an object"},
      {"{", "", "invalid JSON"},
      {R"({"gravty": [0, -1, 0]})", "/gravty", "unknown key \"gravty\""},
      {R"({"gravity": [0, -1]})", "/gravity", "expected [x, y, z], got a list of 2 items"},
      {R"({"gravity": [0]})", "/gravity", "expected [x, y, z], got a list of 1 item"},
      {R"({"fixedDeltaTime": 0})", "/fixedDeltaTime",
       "the fixed step is at least 0.0001 seconds, got 0"},
      {R"({"fixedDeltaTime": "fast"})", "/fixedDeltaTime", "expected a number"},
      {R"({"maxFixedSteps": 0})", "/maxFixedSteps",
       "expected a number of steps from 1 to 1000, got 0"},
      {R"({"maxFixedSteps": 2.5})", "/maxFixedSteps", "expected a whole number"},
      {R"({"layers": [8]})", "/layers", "expected an object of layer numbers"},
      {R"({"layers": {"Player": 32}})", "/layers/Player", "from 0 to 31, got 32"},
      {R"({"layers": {"Player": 4}})", "/layers/Player", "layer 4 is already named \"Water\""},
      {R"({"layers": {"UI": 9}})", "/layers/UI", "the name \"UI\" is already layer 5"},
      {R"({"layers": {"A": 8, "B": 8}})", "/layers/B", "layer 8 is already named \"A\""},
      // The second name in the file is the one refused, wherever it sorts.
      {R"({"layers": {"Zed": 8, "Alpha": 8}})", "/layers/Alpha",
       "layer 8 is already named \"Zed\""},
      {R"({"ignoreCollisions": [["Default", "Ghosts"]]})", "/ignoreCollisions/0/1",
       "unknown layer \"Ghosts\""},
      {R"({"ignoreCollisions": [["Default"]]})", "/ignoreCollisions/0",
       "expected a pair of layer names"},
      {R"({"ignoreCollisions": [[0, "UI"]]})", "/ignoreCollisions/0/0", "expected a layer name"},
      {R"({"queriesHitTriggers": 1})", "/queriesHitTriggers", "expected a bool"},
  };
  // Replaces the baseline scene, whose "Player" would be a second problem in the cases that do not
  // define that layer and so break the count of exactly one.
  content.Write("scenes/Main.json", R"({"objects": []})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    content.Write("physics.json", c.json);
    const ProblemList problems = Check();
    // Fatal, because the lines below index problems[0]. The message is built only on failure,
    // which includes an empty list, hence the test before back().
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.back().ToString());
    EXPECT_EQ(problems[0].file, File());
    EXPECT_EQ(problems[0].path, c.path);
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
  }
}

// A broken file stops the scenes and leaves the engine's settings as they were.
TEST_F(PhysicsFileTest, ABrokenFileIsNotAppliedAndNoSceneStarts) {
  // "Enemies" sorts first but is written second: it is the name refused.
  content.Write("physics.json", R"({"layers": {"Player": 8, "Enemies": 8}, "fixedDeltaTime": -1})");
  // Set before UseContent and different from the file's -1, so a step applied from the broken file
  // would show up below.
  engine.Time().SetFixedDeltaTime(0.5f);
  UseContent();
  EXPECT_EQ(engine.Time().FixedDeltaTime(), 0.5f);
  EXPECT_FALSE(engine.LoadSceneNow("Main"));
  // Both faults have to appear: the bad step does not end the check before the layers are read, or
  // the other way round.
  EXPECT_NE(ErrorText().find(File() + ": /fixedDeltaTime:"), std::string::npos) << ErrorText();
  EXPECT_NE(ErrorText().find(File() + ": /layers/Enemies: layer 8 is already named \"Player\""),
            std::string::npos)
      << ErrorText();
  // The layer it did name is known, so the scene's "Player" is no second problem.
  EXPECT_EQ(ErrorText().find("unknown layer"), std::string::npos) << ErrorText();
}

TEST_F(PhysicsFileTest, AGoodFileIsAppliedWhenTheContentIsSet) {
  content.Write("physics.json", R"({
    "gravity": [0, -2, 0], "fixedDeltaTime": 0.05, "maxFixedSteps": 3,
    "layers": {"Player": 8, "Enemies": 9},
    "ignoreCollisions": [["Player", "Enemies"], ["Enemies", "Enemies"]],
    "queriesHitTriggers": false
  })");
  Content& c = UseContent();
  // Check reads the files through its own Content, so this does not disturb the settings that
  // UseContent has just applied to the engine.
  ASSERT_TRUE(Check().empty());
  EXPECT_EQ(engine.Time().FixedDeltaTime(), 0.05f);
  EXPECT_EQ(engine.Time().MaxFixedSteps(), 3);
  EXPECT_FALSE(engine.Physics().QueriesHitTriggers());
  EXPECT_FALSE(engine.Physics().LayersCollide(8, 9));
  // A layer paired with itself stops colliding with its own members.
  EXPECT_FALSE(engine.Physics().LayersCollide(9, 9));
  // Pairs the file does not list still collide, which shows that only the named pairs were
  // switched off.
  EXPECT_TRUE(engine.Physics().LayersCollide(8, 8));
  EXPECT_TRUE(engine.Physics().LayersCollide(0, 9));
  // "Water" is not in the file, so the built-in names stay usable beside the added ones. The order
  // of the names does not matter: 8, 9, 4 gives the same mask as 4, 8, 9.
  EXPECT_EQ(c.Physics().layers.GetMask({"Player", "Enemies", "Water"}),
            LayerMask::FromLayers({4, 8, 9}));

  ASSERT_TRUE(engine.LoadSceneNow("Main")) << ErrorText();
  GameObject* ball = engine.Find("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->Layer(), 8);
  // 0.1 s holds two steps of 0.05 s under gravity -2; a 1 s frame is cut to three.
  engine.Frame(0.1f);
  // Each step adds -2 * 0.05 = -0.1 to the velocity, so two steps give -0.2.
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().y, -0.2f, 1e-4f);
  engine.Frame(1.0f);
  // Adds to the velocity of the first frame: -0.2 + 3 * -0.1 = -0.5. Without maxFixedSteps the
  // frame would hold 20 steps and end near -2.2.
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().y, -0.5f, 1e-4f);
}

TEST_F(PhysicsFileTest, LayerMasksNameTheContentsLayers) {
  content.Write("physics.json", R"({"layers": {"Player": 8}})");
  // Covers the forms a mask may take: a list that mixes the file's names, built-in names and plain
  // numbers, and a single name standing for a list of one.
  content.Write("scenes/Main.json", R"({"objects": [
    {"name": "Eye", "components": [{"type": "PhysicsRaycaster", "eventMask": ["Player", "Water", 1]}]},
    {"name": "One", "components": [{"type": "PhysicsRaycaster", "eventMask": "Player"}]}
  ]})");
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Main")) << ErrorText();
  EXPECT_EQ(engine.Find("Eye")->GetComponent<PhysicsRaycaster>()->eventMask,
            LayerMask::FromLayers({1, 4, 8}));
  EXPECT_EQ(engine.Find("One")->GetComponent<PhysicsRaycaster>()->eventMask,
            LayerMask::FromLayers({8}));

  content.Write("scenes/Main.json", R"({"objects": [
    {"name": "Eye", "components": [{"type": "PhysicsRaycaster", "eventMask": ["Player", "Nobody"]}]}
  ]})");
  // Only the files have changed since the scene was loaded, and Check reads them afresh. "Player"
  // at index 0 still resolves, so the one problem is at index 1.
  const ProblemList problems = Check();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].path, "/objects/0/components/0/eventMask/1");
  EXPECT_EQ(problems[0].message, "unknown layer \"Nobody\"");
}

// Values a body or a shape cannot take: each is a problem at its own field, the scene
// does not start, and the edge of each range is accepted.
TEST_F(PhysicsFileTest, OutOfRangeComponentFieldsAreProblemsOfTheirFile) {
  // The component is JSON text pasted into a scene, and the field is the end of the expected path,
  // so it may carry an index: "startColor/1" is the second component of that colour. Messages are
  // compared whole, including how the number is printed: 1e8 is echoed as 100000000. Limits are
  // inclusive, as with mass 0.000001 and 1000000, except the lower one of fontSize, where 0 is
  // refused and 0.5 is accepted. The scaleFactor limit also holds when scaleMode is left out.
  struct Case {
    const char* component;
    const char* field;  // empty: no problem
    const char* message;
  } cases[] = {
      {R"({"type": "Rigidbody", "mass": 0})", "mass",
       "expected a mass from 0.000001 to 1000000 kilograms, got 0"},
      {R"({"type": "Rigidbody", "mass": -2.5})", "mass",
       "expected a mass from 0.000001 to 1000000 kilograms, got -2.5"},
      {R"({"type": "Rigidbody", "mass": 0.000001})", "", ""},
      {R"({"type": "Rigidbody", "mass": 1000000})", "", ""},
      {R"({"type": "Rigidbody", "mass": 0.00000099})", "mass",
       "expected a mass from 0.000001 to 1000000 kilograms, got 0.00000099"},
      {R"({"type": "Rigidbody", "mass": 1000001})", "mass",
       "expected a mass from 0.000001 to 1000000 kilograms, got 1000001"},
      // Far out: a body this light never touches anything, one this heavy sinks.
      {R"({"type": "Rigidbody", "mass": 1e-40})", "mass",
       "expected a mass from 0.000001 to 1000000 kilograms, got 1e-40"},
      {R"({"type": "Rigidbody", "mass": 1e8})", "mass",
       "expected a mass from 0.000001 to 1000000 kilograms, got 100000000"},
      {R"({"type": "Rigidbody", "drag": -50})", "drag", "expected a drag of at least 0, got -50"},
      {R"({"type": "Rigidbody", "drag": 0, "angularDrag": 0})", "", ""},
      {R"({"type": "Rigidbody", "angularDrag": -0.5})", "angularDrag",
       "expected an angular drag of at least 0, got -0.5"},
      {R"({"type": "SphereCollider", "radius": -1})", "radius",
       "expected a radius of at least 0, got -1"},
      {R"({"type": "SphereCollider", "radius": 0})", "", ""},
      {R"({"type": "CapsuleCollider", "radius": -0.25})", "radius",
       "expected a radius of at least 0, got -0.25"},
      {R"({"type": "CapsuleCollider", "height": -2})", "height",
       "expected a height of at least 0, got -2"},
      {R"({"type": "CapsuleCollider", "direction": 3})", "direction",
       "expected a direction of 0, 1 or 2 (along x, y or z), got 3"},
      {R"({"type": "CapsuleCollider", "direction": -1})", "direction",
       "expected a direction of 0, 1 or 2 (along x, y or z), got -1"},
      {R"({"type": "CapsuleCollider", "radius": 0, "height": 0, "direction": 2})", "", ""},
      {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "size",
       "expected a size of at least 0 on every axis, got [1, -2, 1]"},
      {R"({"type": "BoxCollider", "size": [0, 0, 0]})", "", ""},
      {R"({"type": "ParticleSystem", "burst": -3})", "burst",
       "expected a burst of at least 0, got -3"},
      {R"({"type": "ParticleSystem", "rate": -5})", "rate",
       "expected a rate of at least 0, got -5"},
      {R"({"type": "ParticleSystem", "lifetime": -1})", "lifetime",
       "expected a lifetime of at least 0, got -1"},
      {R"({"type": "ParticleSystem", "duration": -2})", "duration",
       "expected a duration of at least 0, got -2"},
      {R"({"type": "ParticleSystem", "spread": 400})", "spread",
       "expected a spread from 0 to 180 degrees, got 400"},
      {R"({"type": "ParticleSystem", "size": -1})", "size",
       "expected a size of at least 0, got -1"},
      {R"({"type": "ParticleSystem", "burst": 0, "rate": 0, "lifetime": 0, "spread": 180})", "",
       ""},
      {R"({"type": "ParticleSystem", "startColor": [0.5, 1.5, 0]})", "startColor/1",
       "expected a colour component from 0 to 1, got 1.5"},
      {R"({"type": "Light", "color": [1, 1, 1, -0.5]})", "color/3",
       "expected a colour component from 0 to 1, got -0.5"},
      {R"({"type": "ParticleSystem", "startColor": [0, 1, 0, 0], "endColor": [1, 1, 1]})", "", ""},
      // A huge font draws nothing, and none at all draws nothing either.
      {R"({"type": "Text", "fontSize": -50})", "fontSize",
       "expected a font size above 0 and at most 1000 reference pixels, got -50"},
      {R"({"type": "Text", "fontSize": 0})", "fontSize",
       "expected a font size above 0 and at most 1000 reference pixels, got 0"},
      {R"({"type": "TextLabel", "fontSize": 1e8})", "fontSize",
       "expected a font size above 0 and at most 1000 reference pixels, got 100000000"},
      {R"({"type": "Text", "fontSize": 1000})", "", ""},
      {R"({"type": "Text", "fontSize": 0.5})", "", ""},
      // Beyond it, layout, drawing and hits no longer agree.
      {R"({"type": "Canvas", "scaleMode": "ConstantPixelSize", "scaleFactor": 1e9})", "scaleFactor",
       "expected a scale factor of at most 1000, got 1000000000"},
      {R"({"type": "Canvas", "scaleFactor": 1000.5})", "scaleFactor",
       "expected a scale factor of at most 1000, got 1000.5"},
      {R"({"type": "Canvas", "scaleMode": "ConstantPixelSize", "scaleFactor": 1000})", "", ""},
      {R"({"type": "Light", "lightType": "Point"})", "lightType",
       "unknown member \"Point\" of LightType (members: Directional)"},
      {R"({"type": "Light", "lightType": "Directional"})", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // One object with one component, so each expected path starts with "/objects/0/components/0/".
    // The std::string makes the + a concatenation, as both operands would otherwise be character
    // pointers.
    content.Write(
        "scenes/Main.json",
        std::string(R"({"objects": [{"name": "It", "components": [)") + c.component + "]}]}");
    const ProblemList problems = Check();
    // A case with an empty field holds accepted values, so it ends here; what follows expects a
    // refusal.
    if (*c.field == '\0') {
      EXPECT_TRUE(problems.empty()) << problems.front().ToString();
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.back().ToString());
    // The problem belongs to the scene file that holds the component, not to physics.json.
    EXPECT_EQ(problems[0].file, (content.Root() / "scenes/Main.json").string());
    EXPECT_EQ(problems[0].path, std::string("/objects/0/components/0/") + c.field);
    EXPECT_EQ(problems[0].message, c.message);
    // Called again for each refused case, so that the engine gets the scene just written before it
    // tries to load it.
    UseContent();
    EXPECT_FALSE(engine.LoadSceneNow("Main"));
    EXPECT_NE(ErrorText().find(c.message), std::string::npos) << ErrorText();
  }
}

// Two canvases on one object would lay out and draw its elements twice, at two scales; two
// on different objects, one inside the other, are fine.
TEST_F(PhysicsFileTest, ASecondCanvasOnOneObjectIsAProblem) {
  // The components count from 0, so the second Canvas is at index 2, after the Image, and it is
  // the later one that is refused. The child's Canvas adds no problem, as the limit applies to
  // each object by itself.
  content.Write("scenes/Main.json", R"({"objects": [
    {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "Image"}, {"type": "Canvas"}],
     "children": [{"name": "Inner", "components": [{"type": "Canvas"}]}]}]})");
  const ProblemList problems = Check();
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.back().ToString());
  EXPECT_EQ(problems[0].path, "/objects/0/components/2/type");
  EXPECT_EQ(problems[0].message, "an object has at most one Canvas; this is a second one");
}

// Every bad index of an array is named, up to a cap that keeps a huge one from flooding
// the output.
TEST_F(PhysicsFileTest, EveryBadTriangleIndexIsReportedUpToACap) {
  std::string many;
  // Gives the 25 indices 3 to 27, all out of range for a mesh whose 3 vertices are 0 to 2.
  for (int i = 0; i < 25; ++i) many += (i == 0 ? "" : ", ") + std::to_string(3 + i);
  // The first list has 9 indices, so only the range is at fault, below 0 as well as above 2. The
  // second has 4, and the problem of the count comes before those of the single indices without
  // replacing them. In the third, ", 0, 0" brings 25 indices up to 27, a multiple of 3, so that no
  // problem of the count is added. Its messages are filled in below.
  struct Case {
    std::string triangles;
    std::vector<std::string> messages;
  } cases[] = {
      {"0, 1, 3, 0, 1, 2, -1, 4, 2",
       {"triangles[2] is 3, outside the 3 vertices", "triangles[6] is -1, outside the 3 vertices",
        "triangles[7] is 4, outside the 3 vertices"}},
      {"0, 1, 7, 8",
       {"triangles holds 4 indices, not a multiple of 3",
        "triangles[2] is 7, outside the 3 vertices", "triangles[3] is 8, outside the 3 vertices"}},
      {many + ", 0, 0", {}},
  };
  // The cap is 20 named indices: triangles[0] is 3, and so on up to triangles[19], which is 22.
  for (int i = 0; i < 20; ++i)
    cases[2].messages.push_back("triangles[" + std::to_string(i) + "] is " + std::to_string(3 + i) +
                                ", outside the 3 vertices");
  // The rest are summed up in one last message: 25 - 20 = 5.
  cases[2].messages.push_back("and 5 more indices outside the 3 vertices");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.triangles);
    content.Write("scenes/Main.json", R"({"objects": [{"name": "Bad", "components": [
      {"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
       "triangles": [)" + c.triangles + "]}]}]}");
    std::vector<std::string> messages;
    for (const Problem& p : Check()) {
      // The path stops at the array for each of these problems; the position of a bad index is
      // given only in the message.
      EXPECT_EQ(p.path, "/objects/0/components/0/triangles");
      messages.push_back(p.message);
    }
    EXPECT_EQ(messages, c.messages);
  }
}

TEST_F(PhysicsFileTest, ABadAuthoredMeshIsAProblemOfItsFile) {
  // The first mesh has a full count but a bad index, the second has valid indices but an
  // incomplete triangle, so each gives one problem. The third has no mesh data at all, which is
  // accepted. A fault in one object does not keep the next from being checked.
  content.Write("scenes/Main.json", R"({"objects": [
    {"name": "Bad", "components": [{"type": "MeshCollider",
      "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2, 0, 1, 9]}]},
    {"name": "Odd", "components": [{"type": "MeshCollider",
      "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1]}]},
    {"name": "Left to code", "components": [{"type": "MeshCollider"}]}
  ]})");
  const ProblemList problems = Check();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].path, "/objects/0/components/0/triangles");
  EXPECT_EQ(problems[0].message, "triangles[5] is 9, outside the 3 vertices");
  EXPECT_EQ(problems[1].path, "/objects/1/components/0/triangles");
  EXPECT_EQ(problems[1].message, "triangles holds 2 indices, not a multiple of 3");
}

}  // namespace
}  // namespace tarn::test
