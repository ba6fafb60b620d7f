/*
 * Checks the options of a single Rigidbody: continuous collision detection, frozen axes and
 * collision detection switched off, plus loading those options and a mesh from scene JSON. The
 * tests build boxes and balls through the physics fixture, advance the world with Steps, then read
 * positions, velocities, ray hits and the journal of contact calls. Both thin-wall tests share
 * ThrowsThrough, which reuses one ball for many seeded throws; they put up the wall and turn
 * gravity off before calling it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/MeshCollider.h"
#include "platform/services/Random.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace tarn::test {
namespace {

class BodyOptionsTest : public PhysicsFixture {
 protected:
  int ThrowsThrough(Rigidbody& ball, int throws, uint64_t seed);
};

// Throws a 5 cm ball at 300 m/s at a 10 cm wall from seeded places and angles; returns
// how many throws ended with the ball beyond the wall.
int BodyOptionsTest::ThrowsThrough(Rigidbody& ball, int throws, uint64_t seed) {
  Random random(seed);
  int through = 0;
  for (int i = 0; i < throws; ++i) {
    // However the numbers fall, the throw is aimed at the wall: the worst case starts 0.5 m off
    // centre and drifts under 1.3 m more before x = 1.05, well inside the 4 m the wall reaches
    // each way.
    const Vector3 from{random.Range(-1.0f, -0.2f), random.Range(-0.5f, 0.5f),
                       random.Range(-0.5f, 0.5f)};
    const float yaw = random.Range(-0.5f, 0.5f);
    const float pitch = random.Range(-0.5f, 0.5f);
    // This is a unit vector, so the speed below is 300 m/s at every angle.
    const Vector3 dir{std::cos(yaw) * std::cos(pitch), std::sin(pitch),
                      std::sin(yaw) * std::cos(pitch)};
    ball.GetTransform().SetPosition(from);
    // The same ball is used again, so spin left by the last throw must go, or one throw would
    // affect the next.
    ball.SetAngularVelocity({});
    ball.SetVelocity(dir * 300.0f);
    bool passed = false;
    for (int s = 0; s < 4 && !passed; ++s) {
      Steps(1);
      // The wall is centred at x = 1 and 0.1 thick, so 1.05 is its far face. The loop ends at the
      // first step that finds the ball past it.
      passed = ball.GetTransform().Position().x > 1.05f;
    }
    through += passed ? 1 : 0;
  }
  return through;
}

TEST_F(BodyOptionsTest, ContinuousDetectionStopsAFastBallAtAThinWall) {
  Box("wall", {1, 0, 0}, {0.1f, 8, 8});
  GameObject& go = Ball("ball", {-1, 0, 0}, 0.025f);
  Rigidbody& ball = Body(go);
  ball.SetUseGravity(false);
  // The same throws pass through without it, so the wall is thin enough to matter.
  EXPECT_GT(ThrowsThrough(ball, 20, 7), 10);
  // The seed is the same, so the first 20 of these 1000 throws repeat the 20 above, and only the
  // detection mode differs.
  ball.SetDetectionMode(CollisionDetectionMode::Continuous);
  EXPECT_EQ(ThrowsThrough(ball, 1000, 7), 0);
}

// The same throws with the sphere as a compound: off the body's origin by 1 cm, and on a
// child object.
TEST_F(BodyOptionsTest, ContinuousDetectionStopsACompoundBallAtAThinWall) {
  Box("wall", {1, 0, 0}, {0.1f, 8, 8});
  for (const bool onChild : {false, true}) {
    SCOPED_TRACE(onChild);
    GameObject& go = Make(onChild ? "holder" : "offset");
    go.GetTransform().SetPosition({-1, 0, 0});
    Rigidbody& ball = Body(go);
    ball.SetUseGravity(false);
    ball.SetDetectionMode(CollisionDetectionMode::Continuous);
    GameObject& shape = onChild ? Make("child", &go.GetTransform()) : go;
    auto& sphere = shape.AddComponent<SphereCollider>();
    sphere.radius = 0.025f;
    if (!onChild) sphere.centre = {0, 0.01f, 0};
    EXPECT_EQ(ThrowsThrough(ball, 200, 7), 0);
    // Grown to 10 cm and dropped from 100 m onto a 5 cm floor, it comes to rest on it.
    sphere.radius = 0.1f;
    // The floor's top is at -20 + 0.025 = -19.975, which is where the bottom of the sphere must
    // end.
    GameObject& floor = Box("floor", {0, -20, 0}, {40, 0.05f, 40});
    go.GetTransform().SetPosition({0, 80, 0});
    ball.SetVelocity({});
    ball.SetUseGravity(true);
    Steps(300);
    // The collider's bounds are read, not the body's position, because in the offset case the
    // sphere's centre is 1 cm above the body's origin.
    EXPECT_NEAR(shape.GetComponent<Collider>()->WorldBounds().min.y, -19.975f, 0.003f);
    EXPECT_LT(ball.Velocity().Magnitude(), 0.05f);
    engine.Destroy(floor);
    engine.Destroy(go);
    Steps(1);
  }
}

TEST_F(BodyOptionsTest, AFastContinuousBallStillRollsAlongTheFloorItRestsOn) {
  Box("floor", {0, -0.5f, 0}, {400, 1, 400});
  GameObject& go = Ball("ball", {0, 0.1f, 0}, 0.1f);
  Rigidbody& ball = Body(go);
  ball.SetDetectionMode(CollisionDetectionMode::Continuous);
  Steps(30);
  ball.SetVelocity({20, 0, 0});
  Steps(30);
  EXPECT_GT(go.GetTransform().Position().x, 5.0f);
  EXPECT_NEAR(go.GetTransform().Position().y, 0.1f, 0.02f);
}

TEST_F(BodyOptionsTest, FrozenAxesHoldAgainstGravityPushesAndContacts) {
  Box("floor", {0, -1, 0}, {20, 1, 20});
  GameObject& go = Box("crate", {0, 3, 0});
  Rigidbody& rb = Body(go);
  RigidbodyConstraints k;
  k.freezePositionY = true;
  k.freezeRotationX = k.freezeRotationY = k.freezeRotationZ = true;
  rb.SetConstraints(k);
  rb.AddForce({2, 5, 0}, ForceMode::VelocityChange);
  rb.SetAngularVelocity({1, 2, 3});
  // Read before any step: the frozen part of the push and the whole spin must be dropped as they
  // are set, and only x keeps its 2 m/s.
  EXPECT_EQ(rb.Velocity(), (Vector3{2, 0, 0}));
  EXPECT_EQ(rb.AngularVelocity(), (Vector3{}));
  Steps(20);
  const Vector3 at = go.GetTransform().Position();
  EXPECT_FLOAT_EQ(at.y, 3.0f);
  EXPECT_GT(at.x, 0.5f);
  EXPECT_EQ(rb.AngularVelocity(), (Vector3{}));
  // Freed, it falls and lands.
  rb.SetConstraints({});
  Steps(100);
  EXPECT_NEAR(go.GetTransform().Position().y, 0.0f, 0.05f);
}

TEST_F(BodyOptionsTest, ABodyThatDetectsNoCollisionsMeetsNothing) {
  GameObject& floor = Box("floor", {0, -1, 0}, {20, 1, 20});
  GameObject& go = Ball("ball", {0, 1, 0});
  GameObject& zone = Box("zone", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, &go.GetTransform());
  zone.GetComponent<BoxCollider>()->SetTrigger(true);
  Rigidbody& rb = Body(go);
  Steps(60);
  ASSERT_NEAR(go.GetTransform().Position().y, 0.0f, 0.05f);  // resting on the floor
  RaycastHit hit;
  ASSERT_TRUE(engine.Physics().Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.Get(), go.GetComponent<Collider>());
  Calls().Clear();

  rb.SetDetectCollisions(false);
  Steps(1);
  EXPECT_FALSE(Calls().With("floor.Exit:ball").empty()) << "the contact ends";
  Steps(60);
  EXPECT_LT(go.GetTransform().Position().y, -2.0f);  // through the floor
  // Put back over the floor, the ball would block the ray if queries still saw it; the ray must
  // reach the floor instead.
  go.GetTransform().SetPosition({0, 1, 0});
  EXPECT_TRUE(engine.Physics().Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.Get(), floor.GetComponent<Collider>());
  EXPECT_TRUE(engine.Physics().OverlapSphere({0, 1, 0}, 0.1f).empty());
  EXPECT_TRUE(Calls().With("floor.Enter").empty());
}

TEST_F(BodyOptionsTest, AuthoredBodyOptionsAndMeshLoad) {
  content.WriteBuild({"S"});
  content.Write("scenes/S.json", R"({"objects": [
    {"name": "Ball", "components": [
      {"type": "SphereCollider"},
      {"type": "Rigidbody", "detectCollisions": false, "collisionDetectionMode": "Continuous",
       "constraints": {"freezePositionX": true, "freezeRotationZ": true}}]},
    {"name": "Ground", "components": [
      {"type": "MeshCollider", "convex": true, "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
       "triangles": [0, 1, 2]}]}]})");
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("S")) << ErrorText();
  const Rigidbody& rb = *engine.Find("Ball")->GetComponent<Rigidbody>();
  EXPECT_FALSE(rb.DetectCollisions());
  EXPECT_EQ(rb.DetectionMode(), CollisionDetectionMode::Continuous);
  // The whole struct is compared, so the axes the scene leaves out must load as free.
  RigidbodyConstraints k;
  k.freezePositionX = true;
  k.freezeRotationZ = true;
  EXPECT_EQ(rb.Constraints(), k);
  const MeshCollider& mesh = *engine.Find("Ground")->GetComponent<MeshCollider>();
  EXPECT_TRUE(mesh.Convex());
  EXPECT_EQ(mesh.Vertices().size(), 3u);
  EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace tarn::test
