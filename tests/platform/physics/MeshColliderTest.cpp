/*
 * Checks that a MeshCollider takes rays and bears bodies in its different forms: static or
 * kinematic triangles, a convex hull on a moving body, bad index lists, and the mesh of a
 * MeshFilter beside it. The tests set a mesh, then cast a ray or run Steps and read hit points,
 * resting heights or the error log. Some queries follow a change with no step between, so the
 * world has to take up the new shape by the time of the query.
 */
#include "platform/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/MeshFilter.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace tarn::test {
namespace {

class MeshColliderTest : public PhysicsFixture {
 protected:
  // A 20 x 20 floor of two triangles at y = 0, or a ramp rising towards +x.
  MeshCollider& Ground(GameObject& go, float rise = 0.0f) {
    MeshCollider& mesh = go.AddComponent<MeshCollider>();
    // The corners at x = -10 and x = 10 lie at -rise and +rise, so the height at x = 5 is half the
    // rise. Both triangles wind so that their normals point up.
    mesh.SetMesh({{-10, -rise, -10}, {10, rise, -10}, {10, rise, 10}, {-10, -rise, 10}},
                 {0, 2, 1, 0, 3, 2});
    return mesh;
  }
};

TEST_F(MeshColliderTest, StaticTrianglesTakeRaysAndHoldABox) {
  GameObject& ground = Make("ground");
  ground.GetTransform().SetLocalScale({1, 2, 1});
  MeshCollider& mesh = Ground(ground, 1.0f);
  RaycastHit hit;
  ASSERT_TRUE(engine.Physics().Raycast({5, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.Get(), &mesh);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);  // 0.5 up the ramp, doubled by the scale
  EXPECT_LT(hit.normal.x, 0.0f);

  mesh.SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
  // A new mesh is seen by the next query, without a step between.
  ASSERT_TRUE(engine.Physics().Raycast({5, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  GameObject& crate = Box("crate", {0, 2, 0});
  Body(crate);
  Steps(100);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(MeshColliderTest, ATriangleMeshOnAKinematicBodyCarriesABoxUntilItTurnsDynamic) {
  GameObject& lift = Make("lift");
  Ground(lift);
  Rigidbody& body = Body(lift, true);
  GameObject& crate = Box("crate", {0, 1, 0});
  Body(crate);
  Steps(60);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
  EXPECT_EQ(crate.GetComponent<ContactRecorder>()->last.collider.Get(),
            lift.GetComponent<Collider>());
  // No error yet, so the one below comes from the change to a dynamic body.
  EXPECT_TRUE(log.Errors().empty());
  body.SetKinematic(false);
  Steps(1);
  EXPECT_TRUE(log.HasError("not convex cannot move with a dynamic body"));
}

TEST_F(MeshColliderTest, AConvexMeshMovesWithADynamicBody) {
  Box("floor", {0, -1, 0}, {20, 1, 20});
  GameObject& go = Make("wedge");
  go.GetTransform().SetPosition({0, 3, 0});
  MeshCollider& mesh = go.AddComponent<MeshCollider>();
  // A unit cube as eight corners; the hull ignores how the triangles wind.
  std::vector<Vector3> corners;
  // The three low bits of i choose the signs of x, y and z: i = 5 gives (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i)
    corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  // Nine indices, as the count must be a multiple of 3; the last 0 only fills up the third
  // triangle.
  mesh.SetMesh(corners, {0, 1, 2, 3, 4, 5, 6, 7, 0});
  mesh.SetConvex(true);
  Body(go);
  Steps(100);
  EXPECT_NEAR(go.GetTransform().Position().y, 0.0f, 0.03f);
}

TEST_F(MeshColliderTest, BadAndConcaveOnDynamicMeshesAreLogged) {
  struct Case {
    std::vector<int> triangles;
    const char* message;
  };
  const Case cases[] = {
      {{}, "no triangles"},
      {{0, 1}, "not a multiple of 3"},
      {{0, 1, 4}, "triangles[2] is 4, outside the 4 vertices"},
      {{0, -1, 2}, "triangles[1] is -1"},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    GameObject& go = Make("bad");
    // Each mesh stands 10 m from the last, so its ray can hit no other.
    x += 10.0f;
    go.GetTransform().SetPosition({x, 0, 0});
    go.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}},
                                            c.triangles);
    RaycastHit hit;
    // The ray would pass through the triangle 0, 1, 2, so a miss shows that no such triangle was
    // built. The query alone must also bring out the error, as no step runs.
    EXPECT_FALSE(engine.Physics().Raycast({x + 0.2f, 1, 0.2f}, {0, -1, 0}, hit, 2.0f)) << c.message;
    EXPECT_TRUE(log.HasError(c.message)) << c.message;
  }

  GameObject& go = Make("dynamic");
  go.GetTransform().SetPosition({-50, 5, 0});
  Ground(go);
  Body(go);
  RaycastHit hit;
  EXPECT_TRUE(engine.Physics().Raycast({-50, 10, 0}, {0, -1, 0}, hit));  // its hull stands in
  EXPECT_TRUE(log.HasError("not convex cannot move with a dynamic body"));
}

TEST_F(MeshColliderTest, WithoutVerticesOfItsOwnItCollidesWithItsFiltersMesh) {
  GameObject& rock = Make("rock");
  rock.GetTransform().SetPosition({0, 0, 0});
  rock.GetTransform().SetLocalScale({4, 1, 4});
  MeshFilter& filter = rock.AddComponent<MeshFilter>();
  filter.SetMesh(&Mesh::Primitive(engine, PrimitiveType::Cube));
  MeshCollider& collider = rock.AddComponent<MeshCollider>();
  // Addresses are compared: the collider hands out the filter's own list, not a copy.
  EXPECT_EQ(&collider.Vertices(), &filter.Vertices());
  Steps(1);
  RaycastHit hit;
  // The cube is 1 m wide, so x = 1.5 is over it only because the scale of 4 stretches it to 2 m
  // each way.
  ASSERT_TRUE(engine.Physics().Raycast({1.5f, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.Get(), &collider);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

  // A change of the filter's mesh reaches the world: the plane is flat at y = 0.
  filter.SetMesh(&Mesh::Primitive(engine, PrimitiveType::Plane));
  Steps(1);
  ASSERT_TRUE(engine.Physics().Raycast({1.5f, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  // Authored vertices win over the filter.
  collider.SetMesh({{-10, 2, -10}, {10, 2, -10}, {10, 2, 10}, {-10, 2, 10}}, {0, 2, 1, 0, 3, 2});
  Steps(1);
  ASSERT_TRUE(engine.Physics().Raycast({1.5f, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace tarn::test
