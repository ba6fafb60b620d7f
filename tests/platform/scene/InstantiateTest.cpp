/*
 * Copies a small hierarchy with Engine::Instantiate and checks what the copy takes over, what it
 * redirects and what it starts anew. SetUp builds a root and a child whose references point partly
 * inside the hierarchy and partly at an outside object, since the two kinds must be treated
 * differently. The probes write their callbacks to a shared journal, read through Calls(), which
 * the tests clear before the calls they want to see alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

using Calls_ = std::vector<std::string>;

// Takes the first operation of that name and dereferences it unchecked, so the name must be one
// that ProbeComponent has.
const OperationInfo& Op(std::string_view name) {
  return *ProbeComponent::StaticKind().FindOperations(name).front();
}

// Root(value 3, ref -> Child, peer -> Child's probe, onPing -> Child, Outside)
//   Child(value 4, ref -> Outside, peer -> Outside's probe)
class InstantiateTest : public SceneFixture {
 protected:
  void SetUp() override {
    outside = &Make("Outside").AddComponent<ProbeComponent>();
    root = &Make("Root");
    root->SetTag("Enemy");
    root->SetLayer(5);
    root->GetTransform().SetLocalScale({2, 2, 2});
    child = &Make("Child", &root->GetTransform());
    child->GetTransform().SetLocalPosition({1, 0, 0});
    rootProbe = &root->AddComponent<ProbeComponent>();
    childProbe = &child->AddComponent<ProbeComponent>();
    rootProbe->value = 3;
    rootProbe->ref = child;
    rootProbe->peer = childProbe;
    rootProbe->onPing.AddAuthored(*childProbe, Op("Ping"));
    rootProbe->onPing.AddAuthored(*outside, Op("Ping"));
    childProbe->value = 4;
    childProbe->ref = &outside->GetGameObject();
    childProbe->peer = outside;
    // A disabled child lets the tests see that the copy keeps the flag and that such a component
    // gets Awake but no OnEnable.
    childProbe->SetEnabled(false);
    // One frame starts the originals and gives the root probe an update, so a copy with fresh
    // run-time state can be told from them. The journal is then emptied of these calls.
    Step();
    Calls().Clear();
  }

  ProbeComponent* outside = nullptr;
  GameObject* root = nullptr;
  GameObject* child = nullptr;
  ProbeComponent* rootProbe = nullptr;
  ProbeComponent* childProbe = nullptr;
};

TEST_F(InstantiateTest, CopiesTheHierarchyAndRedirectsReferencesIntoTheCopy) {
  GameObject& copy = engine.Instantiate(*root);
  ASSERT_EQ(copy.GetTransform().ChildCount(), 1u);
  GameObject& copyChild = copy.GetTransform().GetChild(0)->GetGameObject();
  auto* copyRoot = copy.GetComponent<ProbeComponent>();
  auto* copyChildProbe = copyChild.GetComponent<ProbeComponent>();
  ASSERT_NE(copyRoot, nullptr);
  ASSERT_NE(copyChildProbe, nullptr);

  EXPECT_EQ(copy.Name(), "Root");
  EXPECT_EQ(copy.Tag(), "Enemy");
  EXPECT_EQ(copy.Layer(), 5);
  EXPECT_EQ(copyChild.Name(), "Child");
  EXPECT_EQ(copy.GetTransform().LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(copyChild.GetTransform().LocalPosition(), (Vector3{1, 0, 0}));
  EXPECT_EQ(copyRoot->value, 3);
  EXPECT_EQ(copyChildProbe->value, 4);
  EXPECT_FALSE(copyChildProbe->IsEnabled());

  // Inside references point into the copy; outside ones keep their targets.
  EXPECT_EQ(copyRoot->ref.Get(), &copyChild);
  EXPECT_EQ(copyRoot->peer.Get(), copyChildProbe);
  EXPECT_EQ(copyChildProbe->ref.Get(), &outside->GetGameObject());
  EXPECT_EQ(copyChildProbe->peer.Get(), outside);
  // The original is untouched.
  EXPECT_EQ(rootProbe->ref.Get(), child);
  EXPECT_EQ(rootProbe->peer.Get(), childProbe);

  // Authored event targets follow the same rule as references: the one inside the hierarchy moves
  // to the copy, the outside one stays.
  ASSERT_EQ(copyRoot->onPing.AuthoredCount(), 2u);
  EXPECT_EQ(copyRoot->onPing.Authored()[0].target.Get(), copyChildProbe);
  EXPECT_EQ(copyRoot->onPing.Authored()[1].target.Get(), outside);
  Calls().Clear();
  copyRoot->onPing.Invoke();
  rootProbe->onPing.Invoke();
  // Copy and original have the same names and so give the same journal lines; only the address
  // checks on the targets tell them apart. They are repeated below to show that Invoke leaves the
  // targets alone.
  EXPECT_EQ(Calls().calls, (Calls_{"Child.Ping", "Outside.Ping", "Child.Ping", "Outside.Ping"}));
  EXPECT_EQ(copyRoot->onPing.Authored()[0].target.Get(), copyChildProbe);
  EXPECT_EQ(rootProbe->onPing.Authored()[0].target.Get(), childProbe);

  // The copy's events trace under the copy's own path.
  trace.clear();
  copyRoot->onPing.Invoke();
  ASSERT_EQ(TraceOf("event").size(), 1u);
  EXPECT_EQ(TraceOf("event")[0]["object"], "Root");
  // The trace is not cleared in between, so this event is entry 1.
  copyChildProbe->onValue.Invoke(1);
  EXPECT_EQ(TraceOf("event")[1]["object"], "Root/Child");
}

TEST_F(InstantiateTest, AwakesAtOnceStartsNextFrameAndRunTimeStateStartsFresh) {
  rootProbe->throwInUpdate = true;
  Connection listening = rootProbe->onPing.AddListener([this] { Calls().Add("runtime listener"); });
  ASSERT_GT(rootProbe->updates, 0);

  GameObject& copy = engine.Instantiate(*root);
  // There is no Child.OnEnable because the child's probe is copied as disabled.
  EXPECT_EQ(Calls().calls, (Calls_{"Root.Awake", "Root.OnEnable", "Child.Awake"}));
  auto* copyRoot = copy.GetComponent<ProbeComponent>();
  EXPECT_EQ(copyRoot->updates, 0);
  EXPECT_FALSE(copyRoot->throwInUpdate);
  EXPECT_EQ(copyRoot->onPing.RuntimeCount(), 0u);

  Calls().Clear();
  log.Clear();
  Step();
  // The original started during SetUp, so this single Start is the copy's. The two updates below
  // are one from each, as both are called Root.
  EXPECT_EQ(Calls().With("Root.Start").size(), 1u);
  EXPECT_EQ(Calls().Count("Root.Update"), 2);
  EXPECT_EQ(log.Errors().size(), 1u);  // only the original throws
}

TEST_F(InstantiateTest, PlacesTheCopyAtAWorldPoseUnderAParent) {
  Transform& parent = Make("Parent").GetTransform();
  parent.SetLocalPosition({0, 10, 0});
  parent.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
  const Quaternion rotation = Quaternion::AngleAxis(45, Vector3::Right());

  // The parent is moved and turned, so a pose wrongly taken as local would end up elsewhere in the
  // world.
  GameObject& copy = engine.Instantiate(*root, {1, 2, 3}, rotation, &parent);
  EXPECT_EQ(copy.GetTransform().Parent(), &parent);
  EXPECT_EQ(copy.Path(), "Parent/Root");
  EXPECT_TRUE(Approximately(copy.GetTransform().Position(), Vector3{1, 2, 3}, 1e-4f));
  EXPECT_TRUE(Approximately(copy.GetTransform().Rotation(), rotation));
  // The child keeps its local placement under the copy.
  const Vector3 expected = copy.GetTransform().TransformPoint({1, 0, 0});
  EXPECT_TRUE(Approximately(copy.GetTransform().GetChild(0)->Position(), expected, 1e-4f));
}

TEST_F(InstantiateTest, CopiesOfAPrototypeAwakeButThePrototypeNever) {
  GameObject& proto = engine.CreatePrototype("Proto");
  auto& probe = proto.AddComponent<ProbeComponent>();
  probe.value = 9;
  probe.ref = &proto;
  Step();
  EXPECT_TRUE(Calls().With("Proto").empty());
  EXPECT_FALSE(proto.ActiveInHierarchy());

  // The second copy is made from the first, which shows that a copy of a prototype is an ordinary
  // object. The two Awakes belong to a and b, none to the prototype.
  GameObject& a = engine.Instantiate(proto);
  GameObject& b = engine.Instantiate(a);
  Step();
  EXPECT_EQ(Calls().Count("Proto.Awake"), 2);
  EXPECT_EQ(Calls().Count("Proto.Start"), 2);
  // The probe refers to its own object, so the root of the copied hierarchy must be redirected as
  // well as its children.
  EXPECT_EQ(a.GetComponent<ProbeComponent>()->ref.Get(), &a);
  EXPECT_EQ(b.GetComponent<ProbeComponent>()->ref.Get(), &b);
  EXPECT_EQ(b.GetComponent<ProbeComponent>()->value, 9);
  EXPECT_FALSE(b.IsPrototype());
  const auto all = engine.AllObjects();
  EXPECT_EQ(std::count(all.begin(), all.end(), &proto), 0);
}

// A copy placed inside its original copies the hierarchy as it was before the call
// (this used to loop for ever, copying the copy into itself).
TEST_F(InstantiateTest, CopyPlacedInsideItsOriginalCopiesTheHierarchyOnce) {
  for (Transform* parent : {&root->GetTransform(), &child->GetTransform()}) {
    SCOPED_TRACE(parent->GetGameObject().Name());
    const size_t before = engine.AllObjects().size();
    GameObject& copy = engine.Instantiate(*root, parent);
    EXPECT_EQ(engine.AllObjects().size(), before + 2) << "Root and Child, once";
    EXPECT_EQ(copy.GetTransform().Parent(), parent);
    // One child, itself without children: the copy does not contain itself, whether it was placed
    // under Root or under Child.
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(copy.GetTransform().GetChild(0)->ChildCount(), 0u);
    EXPECT_EQ(copy.GetComponent<ProbeComponent>()->ref.Get(),
              &copy.GetTransform().GetChild(0)->GetGameObject());
    EXPECT_EQ(engine.Store().CheckInvariants(), "");
    // Removes the copy before the next round; left in place it would be part of the original and
    // be copied too, breaking the count of two.
    engine.Destroy(copy);
    Step();
  }
}

}  // namespace
}  // namespace tarn::test
