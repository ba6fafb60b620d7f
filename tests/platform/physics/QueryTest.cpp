/*
 * Asks the physics world about rays and spheres and checks what is hit, where, and in what order.
 * Most tests query right after placing or moving objects, with no step between, so each query has
 * to see the current transforms by itself. Boxes are unit cubes, which puts the near face of one
 * at z = 5 at 4.5. The same hit record is reused from cast to cast, so its fields are read only
 * after a cast that reported a hit.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace tarn::test {
namespace {

using QueryTest = PhysicsFixture;

TEST_F(QueryTest, RaycastFindsTheNearestHitWithinTheMaskAndDistance) {
  GameObject& near = Box("near", {0, 0, 5});
  GameObject& far = Box("far", {0, 0, 10});
  PhysicsWorld& world = engine.Physics();
  RaycastHit hit;
  // The direction has length 2, yet the distance must be 4.5 and not 2.25: it is measured in world
  // units, whatever the length of the vector passed in.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 2}, hit));
  EXPECT_EQ(hit.collider.Get(), near.GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // The near face is at 4.5, so a reach of 4 falls short.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));

  // "Ignore Raycast" is left out by default, seen when asked for.
  near.SetLayer(2);
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), far.GetComponent<Collider>());
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, PhysicsWorld::kUnlimited,
                            LayerMask::FromLayers({2})));
  EXPECT_EQ(hit.collider.Get(), near.GetComponent<Collider>());
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, PhysicsWorld::kUnlimited,
                             LayerMask::FromLayers({7})));
  // A zero vector gives no direction to cast along, and the answer is a plain miss.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, hit));

  // The near box is still on layer 2, so the full mask is needed to get both. The list must run
  // from nearest to farthest.
  const auto all =
      world.RaycastAll({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, LayerMask::Everything());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider.Get(), near.GetComponent<Collider>());
  EXPECT_EQ(all[1].collider.Get(), far.GetComponent<Collider>());
}

TEST_F(QueryTest, RaysInAWorldThatNeverHeldAColliderHitNothing) {
  RaycastHit hit;
  EXPECT_FALSE(engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(engine.Physics().RaycastAll({0, 0, 0}, {0, 0, 1}).empty());
}

TEST_F(QueryTest, QueriesSeeTransformsMovedByCodeAndTriggersBySetting) {
  GameObject& box = Box("box", {0, 0, 5});
  PhysicsWorld& world = engine.Physics();
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box.GetTransform().SetPosition({0, 0, 8});
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The box moved from 5 to 8, so its near face is at 7.5. No step has run since the move.
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  box.GetComponent<Collider>()->SetTrigger(true);
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Triggers are hit until this is switched off, and the change counts for the very next cast.
  world.SetQueriesHitTriggers(false);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

// Between steps nothing syncs unless something moved: what the step itself moved, and
// what code moved since, must both be where the transforms say.
TEST_F(QueryTest, QueriesBetweenStepsSeeBodiesWhereTheirTransformsAre) {
  engine.Physics().SetGravity({});
  GameObject& carrier = Make("carrier");
  Body(carrier).SetVelocity({3, 0, 0});
  // The zone has no body of its own and moves as part of the carrier's. The rider below has a
  // kinematic body and follows through its parent transform, so the two reach their new places by
  // different routes.
  GameObject& zone = Box("zone", {0, 2, 5}, Vector3::One(), &carrier.GetTransform());
  zone.GetComponent<Collider>()->SetTrigger(true);
  GameObject& rider = Box("rider", {0, -2, 5}, Vector3::One(), &carrier.GetTransform());
  Body(rider, true);
  GameObject& lift = Box("lift", {20, 0, 5});
  Body(lift, true);
  GameObject& crate = Box("crate", {30, 0, 5});
  Body(crate).SetUseGravity(false);
  Steps(50);
  const float x = carrier.GetTransform().Position().x;
  // The cubes reach only 0.5 to each side, so a ray at this x would miss anything left at the
  // start.
  ASSERT_GT(x, 2.0f);  // far enough that the old places miss

  PhysicsWorld& world = engine.Physics();
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({x, 2, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), zone.GetComponent<Collider>());
  ASSERT_TRUE(world.Raycast({x, -2, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), rider.GetComponent<Collider>());

  lift.GetTransform().SetPosition({20, 10, 5});
  crate.GetTransform().SetPosition({30, 10, 5});
  for (GameObject* moved : {&lift, &crate}) {
    const Vector3 at = moved->GetTransform().Position();
    ASSERT_TRUE(world.Raycast({at.x, at.y, 0}, {0, 0, 1}, hit)) << moved->Name();
    EXPECT_EQ(hit.collider.Get(), moved->GetComponent<Collider>());
    // The old place must be empty as well, otherwise a stale copy of the shape could go unnoticed.
    EXPECT_FALSE(world.Raycast({at.x, 0, 0}, {0, 0, 1}, hit)) << moved->Name();
  }
}

TEST_F(QueryTest, HitTransformIsTheBodysWhereTheColliderHasOne) {
  engine.Physics().SetGravity({});
  GameObject& root = Make("root");
  root.GetTransform().SetPosition({0, 0, 5});
  Rigidbody& rb = Body(root);
  GameObject& part = Box("part", {0, 0, 5}, Vector3::One(), &root.GetTransform());
  GameObject& wall = Box("wall", {3, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), part.GetComponent<Collider>());
  // The collider is the part's, but body and transform come from the root. The wall below has no
  // body, so its hit carries the wall's own transform.
  EXPECT_EQ(hit.rigidbody.Get(), &rb);
  EXPECT_EQ(hit.transform.Get(), &root.GetTransform());
  ASSERT_TRUE(engine.Physics().Raycast({3, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.rigidbody.Get(), nullptr);
  EXPECT_EQ(hit.transform.Get(), &wall.GetTransform());
}

TEST_F(QueryTest, OverlapSphereFillsAtMostTheCallersBuffer) {
  // The centres lie at x = 0, 1.5, 3, 4.5 and 6. A sphere at 3 with radius 4 reaches from -1 to 7
  // and takes in all five.
  for (int i = 0; i < 5; ++i) Box("b" + std::to_string(i), {static_cast<float>(i) * 1.5f, 0, 0});
  Box("away", {50, 0, 0});
  PhysicsWorld& world = engine.Physics();
  const auto all = world.OverlapSphere({3, 0, 0}, 4.0f);
  ASSERT_EQ(all.size(), 5u);
  // The first result is the first box made, not the nearest one, which would be b2.
  EXPECT_EQ(all.front()->GetGameObject().Name(), "b0");
  std::array<Collider*, 4> buffer{};
  Collider* sentinel = all.front();
  std::array<Collider*, 6> bigger{};
  bigger.fill(sentinel);
  // The span covers three of the four slots. The return value is the number written, not the
  // number found, and the fourth slot must stay null.
  EXPECT_EQ(world.OverlapSphere({3, 0, 0}, 4.0f, std::span(buffer.data(), 3)), 3);
  EXPECT_EQ(buffer[3], nullptr);
  EXPECT_EQ(world.OverlapSphere({3, 0, 0}, 4.0f, std::span(bigger)), 5);
  // Slots past the count keep what the caller had there.
  EXPECT_EQ(bigger[5], sentinel);
  EXPECT_EQ(world.OverlapSphere({3, 0, 0}, 4.0f, std::span<Collider*>()), 0);
  EXPECT_TRUE(world.OverlapSphere({3, 0, 0}, 4.0f, LayerMask::FromLayers({9})).empty());
}

TEST_F(QueryTest, KeptRaysAreTheLastCastsWithWhereTheyStopped) {
  Box("wall", {0, 0, 5});
  RaycastHit hit;
  engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit);
  EXPECT_TRUE(engine.Physics().RecentRays().empty());  // kept only when asked
  engine.Physics().KeepRays(2);
  engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit);
  engine.Physics().Raycast({0, 0, 0}, {0, 1, 0}, hit, 10.0f);
  engine.Physics().RaycastAll({0, 0, 0}, {0, 0, 1});
  const auto& rays = engine.Physics().RecentRays();
  // Three casts were made while two are kept, so the oldest dropped out. The upward ray is now
  // first and the RaycastAll, which stopped at the wall, second.
  ASSERT_EQ(rays.size(), 2u);
  EXPECT_FALSE(rays[0].hit);  // upwards, through nothing, to its reach (within the world)
  EXPECT_EQ(rays[0].end.x, 0.0f);
  EXPECT_GT(rays[0].end.y, 0.0f);
  EXPECT_LE(rays[0].end.y, 10.0f);
  EXPECT_TRUE(rays[1].hit);
  EXPECT_NEAR(rays[1].end.z, 4.5f, 1e-3f);
  // Zero turns the keeping off and also empties what was held.
  engine.Physics().KeepRays(0);
  EXPECT_TRUE(engine.Physics().RecentRays().empty());
}

}  // namespace
}  // namespace tarn::test
