/*
 * Checks how a transform's world and local placement depend on its parents, and what re-parenting
 * does to both. The placement tests hang objects under one parent whose offset, turn and scale all
 * differ from the defaults, so a step left out or applied in the wrong order changes the expected
 * numbers. Later tests cover the shape of the hierarchy: refused cycles, paths and child counts,
 * and the enable and disable calls that follow a move under an inactive parent.
 */
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include "tests/support/ProbeComponent.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class TransformTest : public SceneFixture {
 protected:
  // A parent at (10, 0, 0), turned 90 degrees about up, scaled by 2.
  Transform& RotatedScaledParent() {
    Transform& p = Make("Parent").GetTransform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    p.SetLocalScale({2, 2, 2});
    return p;
  }
};

// Allows an error of 1e-4, since rotations go through floating point. The message prints both
// vectors, because a failed EXPECT_TRUE alone would show no numbers.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_TRUE(Approximately(actual, expected, 1e-4f))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

TEST_F(TransformTest, WorldValuesGoThroughARotatedScaledParent) {
  Transform& parent = RotatedScaledParent();
  Transform& child = Make("Child", &parent).GetTransform();
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));

  // Right turns to back under the parent's rotation, and is doubled.
  ExpectNear(child.Position(), {10, 0, -2});
  // Turns about the same axis add up: the parent's 90 degrees and the child's own 90 give 180.
  EXPECT_TRUE(Approximately(child.Rotation(), Quaternion::AngleAxis(180, Vector3::Up())));
  ExpectNear(child.LossyScale(), {2, 2, 2});
  ExpectNear(child.Forward(), Vector3::Back());

  // Setting a world position solves for the local one: the offset from the parent is (0, 4, 0),
  // the turn about up leaves it alone, and dividing by scale 2 gives (0, 2, 0).
  child.SetPosition({10, 4, 0});
  ExpectNear(child.Position(), {10, 4, 0});
  ExpectNear(child.LocalPosition(), {0, 2, 0});
  child.SetRotation(Quaternion::Identity());
  EXPECT_TRUE(Approximately(child.Rotation(), Quaternion::Identity()));
  ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({3, -1, 5})), {3, -1, 5});

  // The pose at once is the three getters' values exactly, also under a non-uniform scale.
  parent.SetLocalScale({2, 0.5f, -3});
  Transform& grandchild = Make("Grandchild", &child).GetTransform();
  grandchild.SetLocalPosition({0.5f, 2, -1});
  grandchild.SetLocalRotation(Quaternion::Euler(10, 20, 30));
  grandchild.SetLocalScale({1, 2, 3});
  for (const Transform* t : {&parent, &child, &grandchild}) {
    const Transform::WorldPose pose = t->GetWorldPose();
    EXPECT_EQ(pose.position, t->Position());
    EXPECT_EQ(pose.rotation, t->Rotation());
    EXPECT_EQ(pose.scale, t->LossyScale());
  }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  struct Case {
    bool worldPositionStays;
    Vector3 position;  // world position after re-parenting
    Vector3 local;
    Vector3 scale;  // world scale after
  };
  // Staying in the world at (5, 0, 0) means an offset of (-5, 0, 0) from the parent; turned back
  // by 90 degrees and halved, it is (0, 0, -2.5). Keeping the local (5, 0, 0) instead turns it to
  // (0, 0, -5), doubles it and adds the parent's position, giving (10, 0, -10).
  const Case cases[] = {
      {true, {5, 0, 0}, {0, 0, -2.5f}, {1, 1, 1}},
      {false, {10, 0, -10}, {5, 0, 0}, {2, 2, 2}},
  };
  for (const Case& c : cases) {
    Transform& parent = RotatedScaledParent();
    Transform& t = Make("T").GetTransform();
    t.SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(t.SetParent(&parent, c.worldPositionStays));
    EXPECT_EQ(t.Parent(), &parent);
    ASSERT_EQ(parent.ChildCount(), 1u);
    EXPECT_EQ(parent.GetChild(0), &t);
    ExpectNear(t.Position(), c.position);
    ExpectNear(t.LocalPosition(), c.local);
    ExpectNear(t.LossyScale(), c.scale);
    if (c.worldPositionStays) {
      EXPECT_TRUE(Approximately(t.Rotation(), Quaternion::Identity()));
    }

    // Back to the root with the world placement kept.
    const Vector3 world = t.Position();
    EXPECT_TRUE(t.SetParent(nullptr, true));
    EXPECT_EQ(parent.ChildCount(), 0u);
    ExpectNear(t.Position(), world);
    EXPECT_EQ(t.GetGameObject().Path(), "T");
  }
}

TEST_F(TransformTest, SetParentRefusesCycles) {
  Transform& a = Make("A").GetTransform();
  Transform& b = Make("B", &a).GetTransform();
  Transform& c = Make("C", &b).GetTransform();
  // Grandchild, child and the object itself are each refused, and the checks below show that a
  // refusal leaves the hierarchy as it was.
  EXPECT_FALSE(a.SetParent(&c));
  EXPECT_FALSE(a.SetParent(&b));
  EXPECT_FALSE(a.SetParent(&a));
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(c.GetGameObject().Path(), "A/B/C");
  EXPECT_EQ(a.ChildCount(), 1u);
  EXPECT_TRUE(c.SetParent(&a));  // a sideways move is fine
  EXPECT_EQ(c.GetGameObject().Path(), "A/C");
  EXPECT_EQ(b.ChildCount(), 0u);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDisables) {
  GameObject& off = Make("Off");
  off.SetActive(false);
  GameObject& t = Make("T");
  t.AddComponent<ProbeComponent>();
  t.GetTransform().SetParent(&off.GetTransform());
  EXPECT_FALSE(t.ActiveInHierarchy());
  EXPECT_EQ(Calls().Count("T.OnDisable"), 1);
  // OnEnable is counted twice in all: once when the probe was added to the active object, and once
  // for this return to the root.
  t.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(t.ActiveInHierarchy());
  EXPECT_EQ(Calls().Count("T.OnEnable"), 2);
}

}  // namespace
}  // namespace tarn::test
