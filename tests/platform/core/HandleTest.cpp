/*
 * Checks when handles to objects, components and transforms stop resolving after the engine
 * destroys their targets. Destroy only marks or schedules a target, and a later Step carries it
 * out. So the tests take handles first, call Destroy, step, and then ask the handles what is left.
 * The same pattern covers slot reuse, whole hierarchies, delayed destruction and the engine's
 * object list.
 */
#include "platform/core/Handle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class HandleTest : public SceneFixture {};

TEST_F(HandleTest, DestroyedObjectReadsNullOnlyAfterTheFrameEnds) {
  GameObject& a = Make("A");
  auto& probe = a.AddComponent<ProbeComponent>();
  Handle<GameObject> object(&a);
  Handle<ProbeComponent> component(&probe);
  Handle<Transform> transform(&a.GetTransform());

  engine.Destroy(a);
  EXPECT_EQ(object.Get(), &a);  // still there for the rest of the frame
  EXPECT_EQ(component.Get(), &probe);
  EXPECT_TRUE(a.IsDestroying());

  Step();
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_FALSE(object);
  EXPECT_TRUE(object == nullptr);
  EXPECT_EQ(component.Get(), nullptr);
  EXPECT_EQ(transform.Get(), nullptr);
  EXPECT_TRUE(object.IsSet());  // it was assigned once
  EXPECT_TRUE(engine.AllObjects().empty());
}

TEST_F(HandleTest, ReusedSlotDoesNotResurrectOldHandles) {
  GameObject& a = Make("A");
  Handle<GameObject> old(&a);
  HandleSlot* const slot = old.RawSlot();
  const size_t live = engine.Handles().LiveCount();
  engine.Destroy(a);
  Step();
  EXPECT_EQ(engine.Handles().LiveCount(), live - 2);  // the object and its transform

  // New objects take the freed slots again.
  GameObject& b = Make("B");
  GameObject& c = Make("C");
  Handle<GameObject> fresh(&b);
  Handle<GameObject> other(&c);
  // Two slots were freed, while two new objects and their transforms take four. Which of the four
  // gets the old object's slot depends on the order of release and registration, so a match with
  // any of them counts.
  const bool reused = fresh.RawSlot() == slot || other.RawSlot() == slot ||
                      Handle<Transform>(&b.GetTransform()).RawSlot() == slot ||
                      Handle<Transform>(&c.GetTransform()).RawSlot() == slot;
  EXPECT_TRUE(reused);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(fresh.Get(), &b);
  EXPECT_EQ(other.Get(), &c);
  // If fresh did take the old slot, the slot alone cannot tell the two handles apart; their
  // generations must.
  EXPECT_FALSE(old == fresh);
}

TEST_F(HandleTest, DestroyingAParentEndsChildrenAndTheirComponents) {
  GameObject& root = Make("Root");
  GameObject& child = Make("Child", &root.GetTransform());
  GameObject& grandchild = Make("Grandchild", &child.GetTransform());
  GameObject& sibling = Make("Sibling");
  Handle<GameObject> hChild(&child);
  Handle<GameObject> hGrand(&grandchild);
  Handle<ProbeComponent> hProbe(&grandchild.AddComponent<ProbeComponent>());
  // The sibling is the control: it has no parent, so a destroy that spread past the subtree of
  // root would show here.
  Handle<GameObject> hSibling(&sibling);

  engine.Destroy(root);
  Step();
  EXPECT_EQ(hChild.Get(), nullptr);
  EXPECT_EQ(hGrand.Get(), nullptr);
  EXPECT_EQ(hProbe.Get(), nullptr);
  EXPECT_EQ(hSibling.Get(), &sibling);
  EXPECT_EQ(Calls().Count("Grandchild.OnDestroy"), 1);
  EXPECT_EQ(engine.AllObjects(), (std::vector<GameObject*>{&sibling}));
}

TEST_F(HandleTest, DestroyingAChildDetachesItFromItsParent) {
  GameObject& root = Make("Root");
  GameObject& child = Make("Child", &root.GetTransform());
  engine.Destroy(child);
  Step();
  EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
  EXPECT_TRUE(root.Alive());
}

TEST_F(HandleTest, DelayedDestroyWaitsForScaledTime) {
  GameObject& a = Make("A");
  Handle<GameObject> h(&a);
  // Traced in scaled seconds: the first step leaves 0.25 of the 0.5 to wait. Ten steps at scale 0
  // add nothing, though 2.5 unscaled seconds pass. The last step reaches 0.5 and ends the object
  // in that same call.
  engine.Destroy(a, 0.5f);
  Step(1, 0.25f);
  EXPECT_TRUE(h);
  engine.Time().SetTimeScale(0.0f);
  Step(10, 0.25f);
  EXPECT_TRUE(h);
  engine.Time().SetTimeScale(1.0f);
  Step(1, 0.25f);
  EXPECT_FALSE(h);
}

TEST_F(HandleTest, ManyDestructionsKeepTheSurvivorsReachable) {
  // Enough dead objects to make the engine compact its object list.
  std::vector<Handle<GameObject>> handles;
  for (int i = 0; i < 150; ++i) handles.emplace_back(&Make("O" + std::to_string(i)));
  for (int i = 0; i < 150; ++i)
    if (i % 5 != 0) engine.Destroy(*handles[static_cast<size_t>(i)]);
  Step();
  std::vector<std::string> names;
  for (GameObject* o : engine.AllObjects()) names.push_back(o->Name());
  // Indices 0, 5, ... 145 survive, 30 of 150, and the first and last names show that compacting
  // keeps creation order.
  ASSERT_EQ(names.size(), 30u);
  EXPECT_EQ(names.front(), "O0");
  EXPECT_EQ(names.back(), "O145");
  for (int i = 0; i < 150; ++i)
    EXPECT_EQ(static_cast<bool>(handles[static_cast<size_t>(i)]), i % 5 == 0) << i;
  // The survivors can still be destroyed (their place in the list moved).
  for (int i = 0; i < 150; i += 5) engine.Destroy(*handles[static_cast<size_t>(i)]);
  Step();
  EXPECT_TRUE(engine.AllObjects().empty());
  EXPECT_EQ(engine.Find("O5"), nullptr);
}

}  // namespace
}  // namespace tarn::test
