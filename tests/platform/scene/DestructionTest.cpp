#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AddressSanitizer.h"
#include "tests/support/HookComponent.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

using Calls_ = std::vector<std::string>;

// Doomed
//   Child (hook)        its callbacks try to move, create and destroy things
//     Grandchild (probe)
// Live                  a parent that survives
class DestructionTest : public SceneFixture {
 protected:
  // Builds a fresh set (the previous one, if any, is destroyed first).
  void Build() {
    for (const Handle<GameObject>& o : made)
      if (o) engine.Destroy(*o);
    Step();
    doomed = &Make("Doomed");
    child = &Make("Child", &doomed->GetTransform());
    grandchild = &Make("Grandchild", &child->GetTransform());
    grandchild->AddComponent<ProbeComponent>();
    live = &Make("Live");
    hook = &child->AddComponent<HookComponent>();
    made = {doomed, live};
    Calls().Clear();
  }

  void ExpectSoundStore() {
    EXPECT_EQ(engine.Store().CheckInvariants(), "");
    EXPECT_EQ(live->GetTransform().ChildCount(), 0u) << "nothing may hang under Live";
  }

  std::vector<Handle<GameObject>> made;
  GameObject* doomed = nullptr;
  GameObject* child = nullptr;
  GameObject* grandchild = nullptr;
  GameObject* live = nullptr;
  HookComponent* hook = nullptr;
};

// A callback of a dying subtree may try to move one of its objects out of it, from
// OnDisable or from OnDestroy: the move is refused and the object goes with the rest.
TEST_F(DestructionTest, ObjectsOfADyingSubtreeCannotBeMovedOut) {
  for (bool fromDestroy : {false, true}) {
    SCOPED_TRACE(fromDestroy ? "OnDestroy" : "OnDisable");
    Build();
    bool moved = true;
    HookComponent::Hook move = [&](HookComponent&) {
      moved = grandchild->GetTransform().SetParent(&live->GetTransform());
    };
    (fromDestroy ? hook->onDestroy : hook->onDisable) = move;
    Handle<GameObject> g(grandchild);
    engine.Destroy(*doomed);
    Step();
    EXPECT_FALSE(moved);
    EXPECT_FALSE(g.Get()) << "the grandchild is destroyed with its parents";
    EXPECT_EQ(Calls().Count("Grandchild.OnDestroy"), 1);
    ExpectSoundStore();
  }
}

// New children under a dying subtree are refused: a created object becomes a root (the
// refusal is logged), a moved one stays where it was. Both survive, soundly linked.
TEST_F(DestructionTest, DyingSubtreeRefusesNewChildren) {
  Build();
  GameObject* created = nullptr;
  GameObject* copy = nullptr;
  bool movedIn = true;
  hook->onDestroy = [&](HookComponent&) {
    created = &engine.CreateObject("Spark", &grandchild->GetTransform());
    copy = &engine.Instantiate(*live, &child->GetTransform());
    movedIn = live->GetTransform().SetParent(&doomed->GetTransform());
  };
  engine.Destroy(*doomed);
  Step();
  ASSERT_NE(created, nullptr);
  EXPECT_FALSE(movedIn);
  for (GameObject* survivor : {created, copy, live}) {
    EXPECT_EQ(survivor->GetTransform().Parent(), nullptr) << survivor->Name();
  }
  EXPECT_NE(ErrorText().find("which is being destroyed"), std::string::npos) << ErrorText();
  ExpectSoundStore();
  Step();  // the survivors run on
}

// A component added to an object while it is being destroyed takes no lifecycle call
// at all (before, it took Awake, OnEnable and OnDestroy but never OnDisable, and was
// queued for a Start it could not have).
TEST_F(DestructionTest, ComponentAddedWhileDyingTakesNoCalls) {
  for (bool fromDestroy : {false, true}) {
    SCOPED_TRACE(fromDestroy ? "OnDestroy" : "OnDisable");
    Build();
    Handle<ProbeComponent> added;
    HookComponent::Hook add = [&](HookComponent& self) {
      auto& p = self.GetGameObject().AddComponent<ProbeComponent>();
      p.label = "Late";
      added = &p;
    };
    (fromDestroy ? hook->onDestroy : hook->onDisable) = add;
    engine.Destroy(*doomed);
    Step(2);
    EXPECT_TRUE(added.IsSet());
    EXPECT_FALSE(added.Get());
    EXPECT_EQ(Calls().With("Late."), Calls_{});
    EXPECT_EQ(Calls().With("Child."), Calls_{});
    ExpectSoundStore();
  }
}

// Destroying a component, its object or a parent from a dying subtree's callbacks is
// harmless: each goes once.
TEST_F(DestructionTest, DestroyCallsFromDyingCallbacksAreHarmless) {
  Build();
  hook->onDisable = [&](HookComponent& self) {
    engine.Destroy(*grandchild->GetComponent<ProbeComponent>());
    engine.Destroy(*grandchild);
    engine.Destroy(self);
    engine.Destroy(*doomed);
  };
  engine.Destroy(*doomed);
  Step();
  EXPECT_EQ(Calls().Count("Grandchild.OnDisable"), 1);
  EXPECT_EQ(Calls().Count("Grandchild.OnDestroy"), 1);
  ExpectSoundStore();
}

// Deactivating or re-enabling inside a dying subtree does not bring anything back.
TEST_F(DestructionTest, NothingComesBackToLifeWhileDying) {
  Build();
  auto* probe = grandchild->GetComponent<ProbeComponent>();
  hook->onDestroy = [&](HookComponent&) {
    grandchild->SetActive(false);
    grandchild->SetActive(true);
    probe->SetEnabled(false);
    probe->SetEnabled(true);
  };
  engine.Destroy(*doomed);
  Step();
  EXPECT_EQ(Calls().Count("Grandchild.OnEnable"), 0);
  EXPECT_EQ(Calls().Count("Grandchild.OnDisable"), 1);
  ExpectSoundStore();
}

#if TARN_ASAN
// A component kept by raw pointer past its destruction is a use after free that the
// asan preset must see, as a game component that keeps a pointer instead of a handle
// would make.
TEST(DestructionDeathTest, AddressSanitizerSeesAFreedComponent) {
  EXPECT_DEATH(
      {
        Engine e;
        auto* probe = &e.CreateObject("A").AddComponent<ProbeComponent>();
        e.Destroy(probe->GetGameObject());
        e.Frame(1.0f / 60);
        static_cast<volatile int&>(probe->value) = 1;
      },
      "heap-use-after-free");
}
#endif

}  // namespace
}  // namespace tarn::test
