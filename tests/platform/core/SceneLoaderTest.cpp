#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HookComponent.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

using Calls_ = std::vector<std::string>;

class SceneLoaderTest : public SceneFixture {
 protected:
  void SetUp() override {
    content.WriteBuild({"Next"});
    content.Write("scenes/Next.json", R"({"objects": [
      {"name": "N", "components": [{"type": "ProbeComponent"}],
       "children": [{"name": "N1", "active": false, "components": [{"type": "ProbeComponent"}]}]}
    ]})");
    UseContent();
  }
};

// The old scene's callbacks run while the next scene is staged. What they can reach,
// even with searches that include inactive objects, is the old scene only, so the next
// scene arrives whole (before, they could destroy its staged roots under the loader).
TEST_F(SceneLoaderTest, OldSceneCallbacksCannotReachTheStagedScene) {
  std::vector<std::string> seen;
  auto& hook = Make("Old").AddComponent<HookComponent>();
  hook.onDestroy = [&](HookComponent& self) {
    Engine& e = self.GetEngine();
    for (ProbeComponent* p : e.FindObjectsOfType<ProbeComponent>(true)) {
      seen.push_back(p->GetGameObject().Name());
      e.Destroy(p->GetGameObject());
    }
    for (GameObject* o : e.AllObjects()) seen.push_back(o->Name());
  };
  Calls().Clear();
  ASSERT_TRUE(engine.LoadSceneNow("Next")) << ErrorText();
  EXPECT_EQ(seen, Calls_{"Old"}) << "only the dying old scene is visible";
  EXPECT_EQ(Calls().calls, (Calls_{"N.Awake", "N.OnEnable"}));
  Step();
  ASSERT_NE(engine.Find("N"), nullptr);
  EXPECT_EQ(engine.Find("N")->GetTransform().ChildCount(), 1u);
  EXPECT_EQ(engine.Store().CheckInvariants(), "");
}

// A load asked for from inside a load is refused rather than run half-way through.
TEST_F(SceneLoaderTest, LoadNowInsideALoadIsRefused) {
  bool nested = true;
  auto& hook = Make("Old").AddComponent<HookComponent>();
  hook.onDestroy = [&](HookComponent& self) { nested = self.GetEngine().LoadSceneNow("Next"); };
  ASSERT_TRUE(engine.LoadSceneNow("Next"));
  EXPECT_FALSE(nested);
  EXPECT_EQ(engine.FailedSceneLoads(), 1);
  EXPECT_NE(ErrorText().find("while another scene loads"), std::string::npos) << ErrorText();
  EXPECT_EQ(engine.AllObjects().size(), 2u) << "one copy of the scene";
}

}  // namespace
}  // namespace tarn::test
