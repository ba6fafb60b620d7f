#include <gtest/gtest.h>

#include "platform/core/KindBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {

// Needs a body and some collider, a box when there is none.
class NeedsBody : public Component {
  TARN_KIND(NeedsBody, Component)
};
TARN_DEFINE_KIND(NeedsBody) {
  kind.Requires<Rigidbody>().Requires<Collider, BoxCollider>();
}

// Inherits its base's requirements.
class NeedsBodyToo final : public NeedsBody {
  TARN_KIND(NeedsBodyToo, NeedsBody)
};
TARN_DEFINE_KIND(NeedsBodyToo) {}

// Two kinds that require each other.
class CycleB;
class CycleA final : public Component {
  TARN_KIND(CycleA, Component)
};
class CycleB final : public Component {
  TARN_KIND(CycleB, Component)
};
TARN_DEFINE_KIND(CycleA) {
  kind.Requires<CycleB>();
}
TARN_DEFINE_KIND(CycleB) {
  kind.Requires<CycleA>();
}

namespace {

struct Counts {
  size_t bodies, boxes, spheres;
  friend bool operator==(const Counts&, const Counts&) = default;
};
Counts CountOf(const GameObject& go) {
  return {go.GetComponents<Rigidbody>().size(), go.GetComponents<BoxCollider>().size(),
          go.GetComponents<SphereCollider>().size()};
}
void PrintTo(const Counts& c, std::ostream* os) {
  *os << "{bodies " << c.bodies << ", boxes " << c.boxes << ", spheres " << c.spheres << "}";
}

class RequiredComponentsTest : public SceneFixture {};

TEST_F(RequiredComponentsTest, AddingInCodeAddsWhatIsMissingOnce) {
  GameObject& bare = Make("Bare");
  bare.AddComponent<NeedsBody>();
  EXPECT_EQ(CountOf(bare), (Counts{1, 1, 0}));
  bare.AddComponent<NeedsBodyToo>();  // everything it needs is there already
  EXPECT_EQ(CountOf(bare), (Counts{1, 1, 0}));

  GameObject& ball = Make("Ball");
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<NeedsBodyToo>();  // any collider meets "a collider"
  EXPECT_EQ(CountOf(ball), (Counts{1, 0, 1}));

  GameObject& cycle = Make("Cycle");
  cycle.AddComponent<CycleA>();
  EXPECT_EQ(cycle.GetComponents<CycleA>().size(), 1u);
  EXPECT_EQ(cycle.GetComponents<CycleB>().size(), 1u);
}

// Requirements are met after the object's whole component list is built, so a
// required kind authored after the requiring one is not added a second time, and a
// copy of the object copies what the original has without adding more.
TEST_F(RequiredComponentsTest, AuthoredObjectsGetWhatIsMissingWithoutDuplicates) {
  content.WriteBuild({"Main"});
  content.Write("templates/Crate.json", R"({"name": "Crate",
    "components": [{"type": "NeedsBody"}]})");
  content.Write("scenes/Main.json", R"({"objects": [
    {"name": "Bare", "components": [{"type": "NeedsBody"}]},
    {"name": "Later", "components": [{"type": "NeedsBody"}, {"type": "SphereCollider"},
                                     {"type": "Rigidbody", "mass": 3}]},
    {"name": "Crate", "template": "templates/Crate.json"},
    {"name": "Grown", "template": "templates/Crate.json",
     "components": [{"type": "SphereCollider"}]}
  ]})");
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Main")) << ErrorText();
  struct Case {
    const char* name;
    Counts expected;
  } cases[] = {
      {"Bare", {1, 1, 0}},
      {"Later", {1, 0, 1}},
      {"Crate", {1, 1, 0}},
      {"Grown", {1, 1, 1}},  // the template's box stays; the instance adds its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = engine.Find(c.name);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(CountOf(*go), c.expected);
  }
  EXPECT_EQ(engine.Find("Later")->GetComponent<Rigidbody>()->Mass(), 3.0f);
  GameObject& copy = engine.Instantiate(*engine.Find("Later"));
  EXPECT_EQ(CountOf(copy), (Counts{1, 0, 1}));
}

}  // namespace
}  // namespace tarn::test
