/*
 * Checks how the engine swaps scenes, using two small JSON scenes whose probes journal their
 * lifecycle calls. LoadSceneNow loads at once, while LoadScene marks a scene as pending and the
 * swap comes at the end of the next frame. The tests read the result from the call journal, the
 * object paths and the trace. They also cover a reload, an unknown name and an engine with no
 * content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

using Calls_ = std::vector<std::string>;

class SceneLoadTest : public SceneFixture {
 protected:
  void SetUp() override {
    engine.Time().SetFixedDeltaTime(1000.0f);  // keeps FixedUpdate out of the journal
    content.WriteBuild({"First", "Second"});
    content.Write("scenes/First.json", R"({"objects": [
      {"name": "A", "components": [{"type": "ProbeComponent"}],
       "children": [{"name": "A1", "components": [{"type": "ProbeComponent"}]}]}
    ]})");
    content.Write("scenes/Second.json", R"({"objects": [
      {"name": "B", "components": [{"type": "ProbeComponent"}]}
    ]})");
    UseContent();
    ASSERT_TRUE(engine.GetContent()->Problems().empty());
  }
  // Paths rather than names, so that a check also shows the parent: A1 under A reads as "A/A1".
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (GameObject* o : engine.AllObjects()) out.push_back(o->Path());
    return out;
  }
};

TEST_F(SceneLoadTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.LoadSceneNow("First")) << ErrorText();
  EXPECT_EQ(engine.ActiveScene(), "First");
  EXPECT_EQ(Calls().calls, (Calls_{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable"}));
  GameObject& keeper = Make("Keeper");
  keeper.AddComponent<ProbeComponent>();
  GameObject& keptChild = Make("Kept", &keeper.GetTransform());
  engine.DontDestroyOnLoad(keptChild);  // keeps its root
  Step(3, 0.25f);
  EXPECT_DOUBLE_EQ(engine.Time().TimeSinceLevelLoad(), 0.75);

  // Drops the first load and the three frames after it, so the lists below hold just the swap
  // frame.
  Calls().Clear();
  trace.clear();
  engine.LoadScene("Second");
  EXPECT_EQ(engine.PendingScene(), "Second");
  Step(1, 0.25f);
  EXPECT_EQ(engine.ActiveScene(), "Second");
  EXPECT_TRUE(engine.PendingScene().empty());
  // The old scene runs its whole frame, then goes; the new one wakes after.
  EXPECT_EQ(Calls().calls,
            (Calls_{"A.Update", "A1.Update", "Keeper.Update", "A.LateUpdate", "A1.LateUpdate",
                    "Keeper.LateUpdate", "A.OnDisable", "A1.OnDisable", "A.OnDestroy",
                    "A1.OnDestroy", "B.Awake", "B.OnEnable"}));
  // Marking Kept saved Keeper too, because the whole tree under the root stays; A and A1 are gone.
  EXPECT_EQ(Names(), (Calls_{"Keeper", "Keeper/Kept", "B"}));
  EXPECT_DOUBLE_EQ(engine.Time().TimeSinceLevelLoad(), 0.0);
  Step(1, 0.25f);
  EXPECT_DOUBLE_EQ(engine.Time().TimeSinceLevelLoad(), 0.25);
  EXPECT_EQ(Calls().Count("B.Start"), 1);

  const auto scenes = TraceOf("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["scene"], "Second");
  // Step(3) ran frames 1 to 3, so the swap falls in frame 4.
  EXPECT_EQ(scenes[0]["frame"], 4);
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  Calls().Clear();
  engine.LoadScene("Nowhere");
  Step();
  EXPECT_EQ(engine.ActiveScene(), "First");
  EXPECT_EQ(engine.FailedSceneLoads(), 1);
  EXPECT_TRUE(log.HasError("Nowhere"));
  EXPECT_EQ(Names(), (Calls_{"A", "A/A1"}));
  EXPECT_EQ(Calls().Count("A.OnDestroy"), 0);
  EXPECT_TRUE(TraceOf("scene").empty() || TraceOf("scene").back()["scene"] == "First");
}

TEST_F(SceneLoadTest, ReloadingTheActiveSceneMakesFreshObjects) {
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  GameObject* before = engine.Find("A");
  // The handle turns false once its object is destroyed, where the raw pointer would still compare
  // as non-null.
  Handle<GameObject> old(before);
  engine.LoadScene("First");
  Step();
  EXPECT_FALSE(old);
  ASSERT_NE(engine.Find("A"), nullptr);
  // The journal is not cleared in this test: one Awake comes from the first load, one from the
  // reload.
  EXPECT_EQ(Calls().Count("A.Awake"), 2);
  EXPECT_EQ(Calls().Count("A.OnDestroy"), 1);
}

TEST_F(SceneLoadTest, EngineWithoutContentRefusesToLoad) {
  Engine bare;
  LogCapture capture(bare.GetLog());
  EXPECT_FALSE(bare.LoadSceneNow("First"));
  EXPECT_EQ(bare.FailedSceneLoads(), 1);
  EXPECT_TRUE(capture.HasError("no content folder"));
}

}  // namespace
}  // namespace tarn::test
