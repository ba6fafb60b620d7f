#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/ui/Slider.h"
#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/support/ProbeComponent.h"

namespace tarn::test {
namespace {

class RigidbodyTest : public PhysicsFixture {
 protected:
  RigidbodyTest() { engine.Physics().SetGravity({}); }
  float dt() { return engine.Time().FixedDeltaTime(); }
};

TEST_F(RigidbodyTest, ImpulseActsAtOnceAndForceOverTheNextStep) {
  Rigidbody& a = Body(Ball("a", {0, 0, 0}));
  Rigidbody& b = Body(Ball("b", {10, 0, 0}));
  a.SetMass(2.0f);
  b.SetMass(2.0f);
  Steps(1);
  a.AddForce({4, 0, 0}, ForceMode::Impulse);
  b.AddForce({4, 0, 0}, ForceMode::Force);
  EXPECT_NEAR(a.Velocity().x, 2.0f, 1e-5f);  // J / m
  EXPECT_NEAR(b.Velocity().x, 0.0f, 1e-5f);
  Steps(1);
  EXPECT_NEAR(b.Velocity().x, 4.0f / 2.0f * dt(), 1e-5f);  // F / m x step
  Steps(1);
  EXPECT_NEAR(b.Velocity().x, 4.0f / 2.0f * dt(), 1e-5f);  // forces last one step
  // Mass-free modes, and a mass change that takes effect at once.
  a.SetVelocity({});
  a.AddForce({1, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(a.Velocity().x, 1.0f, 1e-5f);
  a.SetMass(4.0f);
  a.AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(a.Velocity().x, 2.0f, 1e-5f);
  b.SetVelocity({});
  b.AddForce({3, 0, 0}, ForceMode::Acceleration);
  Steps(1);
  EXPECT_NEAR(b.Velocity().x, 3.0f * dt(), 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesAndFollowsItsTransform) {
  engine.Physics().SetGravity({0, -9.81f, 0});
  GameObject& go = Ball("k", {0, 0, 0});
  Rigidbody& k = Body(go, true);
  k.AddForce({100, 0, 0}, ForceMode::Impulse);
  k.AddForce({100, 0, 0}, ForceMode::Force);
  k.SetVelocity({5, 0, 0});
  Steps(5);
  EXPECT_EQ(go.GetTransform().Position(), (Vector3{0, 0, 0}));
  go.GetTransform().SetPosition({0, 0, 1});
  Steps(1);
  EXPECT_EQ(go.GetTransform().Position(), (Vector3{0, 0, 1}));
  EXPECT_NEAR(k.Velocity().z, 1.0f / dt(), 1e-2f);  // the motion of its last step
}

TEST_F(RigidbodyTest, GravityDragAndPlacementByCode) {
  engine.Physics().SetGravity({0, -10, 0});
  GameObject& go = Ball("d", {0, 0, 0});
  Rigidbody& rb = Body(go);
  Steps(1);
  EXPECT_NEAR(rb.Velocity().y, -10.0f * dt(), 1e-5f);
  rb.SetUseGravity(false);
  rb.SetVelocity({1, 0, 0});
  rb.SetDrag(5.0f);
  Steps(1);
  EXPECT_NEAR(rb.Velocity().x, 1.0f / (1.0f + 5.0f * dt()), 1e-5f);
  // A dynamic body placed by code keeps its velocity.
  const Vector3 v = rb.Velocity();
  go.GetTransform().SetPosition({20, 0, 0});
  Steps(1);
  EXPECT_GT(go.GetTransform().Position().x, 20.0f);
  EXPECT_LT(go.GetTransform().Position().x, 20.1f);
  EXPECT_NEAR(rb.Velocity().x, v.x / (1.0f + 5.0f * dt()), 1e-5f);
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyAndLiftsByTheModifier) {
  struct Case {
    Vector3 at;
    float radius;
    float upwards;
    Vector3 expected;  // velocity change of a push of 10
  };
  const Case cases[] = {
      {{5, 0, 0}, 10.0f, 0.0f, {5, 0, 0}},        // half way: half the push
      {{0, 0, -10}, 10.0f, 0.0f, {0, 0, 0}},      // at the radius: nothing left
      {{12, 0, 0}, 10.0f, 0.0f, {0, 0, 0}},       // beyond it
      {{100, 0, 0}, 0.0f, 0.0f, {10, 0, 0}},      // radius 0: no falloff
      {{4, 0, 0}, 10.0f, 3.0f, {4.8f, 3.6f, 0}},  // direction from (0, -3, 0), falloff by 4
      {{0, -3, 0}, 0.0f, 3.0f, {0, 10, 0}},       // at the lowered centre: straight up
  };
  for (const Case& c : cases) {
    Rigidbody& rb = Body(Ball("b", c.at));
    rb.AddExplosionForce(10.0f, {0, 0, 0}, c.radius, c.upwards, ForceMode::VelocityChange);
    const Vector3 v = rb.Velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.at.x << "," << c.at.y << "," << c.at.z;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.at.x << "," << c.at.y << "," << c.at.z;
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.at.x << "," << c.at.y << "," << c.at.z;
    rb.GetGameObject().GetTransform().SetPosition({1000, 1000, 1000});  // out of the next case
  }
}

// A refused value leaves the body as it was: the mass still divides an impulse, and the
// drags still slow it as before.
TEST_F(RigidbodyTest, SettersRefuseBadValuesKeepTheOldOneAndLogIt) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    void (Rigidbody::*set)(float);
    float value;
    const char* message;
  } cases[] = {
      {&Rigidbody::SetMass, 0.0f, "SetMass(0) is refused"},
      {&Rigidbody::SetMass, -1.0f, "SetMass(-1) is refused"},
      {&Rigidbody::SetMass, kNaN, "SetMass(nan) is refused"},
      {&Rigidbody::SetMass, kInf, "SetMass(inf) is refused"},
      {&Rigidbody::SetMass, 9.9e-7f, "SetMass(0.00000099) is refused"},
      {&Rigidbody::SetMass, 1.01e6f, "SetMass(1010000) is refused"},
      {&Rigidbody::SetMass, 1e38f,
       "is refused: the mass must be from 0.000001 to 1000000 kilograms"},
      {&Rigidbody::SetDrag, -50.0f, "SetDrag(-50) is refused"},
      {&Rigidbody::SetDrag, kNaN, "SetDrag(nan) is refused"},
      {&Rigidbody::SetAngularDrag, -1.0f, "SetAngularDrag(-1) is refused"},
      {&Rigidbody::SetAngularDrag, kInf, "SetAngularDrag(inf) is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    GameObject& go = Ball("b", {0, 0, 0});
    Rigidbody& rb = Body(go);
    rb.SetMass(2.0f);
    rb.SetDrag(1.0f);
    rb.SetAngularDrag(1.0f);
    Steps(1);
    (rb.*c.set)(c.value);
    EXPECT_TRUE(log.HasError(c.message)) << ErrorText();
    EXPECT_EQ(rb.Mass(), 2.0f);
    EXPECT_EQ(rb.Drag(), 1.0f);
    EXPECT_EQ(rb.AngularDrag(), 1.0f);
    rb.AddForce({4, 0, 0}, ForceMode::Impulse);
    rb.SetAngularVelocity({0, 1, 0});
    Steps(1);
    EXPECT_NEAR(rb.Velocity().x, 2.0f / (1.0f + dt()), 1e-4f);
    EXPECT_NEAR(rb.AngularVelocity().y, 1.0f / (1.0f + dt()), 1e-4f);
    engine.Destroy(go);
    Steps(1);
  }
  // Valid values still take effect, the bounds and zero drags included.
  GameObject& go = Ball("b", {0, 0, 0});
  Rigidbody& rb = Body(go);
  log.Clear();
  rb.SetMass(Rigidbody::kMaxMass);
  EXPECT_EQ(rb.Mass(), Rigidbody::kMaxMass);
  rb.SetMass(Rigidbody::kMinMass);
  EXPECT_EQ(rb.Mass(), Rigidbody::kMinMass);
  rb.SetMass(0.25f);
  rb.SetDrag(0.0f);
  rb.SetAngularDrag(0.0f);
  EXPECT_EQ(rb.Mass(), 0.25f);
  EXPECT_EQ(rb.Drag(), 0.0f);
  EXPECT_EQ(rb.AngularDrag(), 0.0f);
  EXPECT_TRUE(log.Errors().empty());
}

// Wiring reaches every setter of the body's numbers. A value that comes with the event
// (a constant is checked at load) is refused at run time and logged with the body named,
// as when code calls it.
TEST_F(RigidbodyTest, AuthoredListenersSetMassAndDrags) {
  content.WriteBuild({"Wired"});
  content.Write("scenes/Wired.json", R"({"objects": [
    {"id": "ball", "name": "Ball", "components": [{"type": "SphereCollider"},
      {"type": "Rigidbody", "useGravity": false}]},
    {"name": "Button", "components": [{"type": "ProbeComponent", "onPing": [
      {"target": "#ball:Rigidbody", "call": "SetMass", "arg": 2},
      {"target": "#ball:Rigidbody", "call": "SetDrag", "arg": 1.5},
      {"target": "#ball:Rigidbody", "call": "SetAngularDrag", "arg": 0.5}]}]},
    {"name": "Knob", "components": [{"type": "Slider", "minValue": -5, "maxValue": 5,
      "onValueChanged": [{"target": "#ball:Rigidbody", "call": "SetDrag"},
                         {"target": "#ball:Rigidbody", "call": "SetAngularDrag"}]}]}
  ]})");
  UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Wired")) << ErrorText();
  engine.FindObjectOfType<ProbeComponent>()->onPing.Invoke();
  const Rigidbody& rb = *engine.Find("Ball")->GetComponent<Rigidbody>();
  EXPECT_EQ(rb.Mass(), 2.0f);
  EXPECT_EQ(rb.Drag(), 1.5f);
  EXPECT_EQ(rb.AngularDrag(), 0.5f);
  ASSERT_TRUE(log.Errors().empty()) << ErrorText();
  engine.FindObjectOfType<Slider>()->SetValue(-1.0f);
  EXPECT_EQ(rb.Drag(), 1.5f);
  EXPECT_EQ(rb.AngularDrag(), 0.5f);
  ASSERT_EQ(log.Errors().size(), 2u) << ErrorText();
  for (const char* refused : {"SetDrag(-1) is refused", "SetAngularDrag(-1) is refused"})
    EXPECT_TRUE(log.HasError(refused)) << ErrorText();
  EXPECT_EQ(log.Entries().back().object, "Ball");
  EXPECT_EQ(log.Entries().back().component, "Rigidbody");
}

// The documented mass range is one the solver holds: at either bound a sphere and a box
// stay where they were put on a static floor (far beyond it a heavy body sinks through the
// floor), and so do bodies 20 times lighter and heavier than the body of mass 1 they rest
// on, the documented ratio for stacks.
TEST_F(RigidbodyTest, BodiesAtEitherMassBoundRestOnTheFloorAndStacksWithinTheRatio) {
  engine.Physics().SetGravity({0, -9.81f, 0});
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  struct Resting {
    GameObject* go;
    Vector3 at;
  };
  std::vector<Resting> bodies;
  float x = -16.0f;
  auto place = [&](GameObject& go, float mass) {
    Body(go).SetMass(mass);
    bodies.push_back({&go, go.GetTransform().Position()});
  };
  for (const float mass : {Rigidbody::kMinMass, Rigidbody::kMaxMass, 0.05f, 20.0f}) {
    const bool stacked = mass > Rigidbody::kMinMass && mass < Rigidbody::kMaxMass;
    for (const bool sphere : {true, false}) {
      auto make = [&](Vector3 at) -> GameObject& {
        return sphere ? Ball("on", at) : Box("on", at);
      };
      if (stacked) {
        place(Box("under", {x, 0.5f, 0}), 1.0f);
        place(make({x, 1.5f, 0}), mass);
      } else {
        place(make({x, 0.5f, 0}), mass);
      }
      x += 3.0f;
    }
  }
  Steps(250);
  for (const Resting& r : bodies) {
    SCOPED_TRACE(r.go->Name() + " of mass " + FloatText(r.go->GetComponent<Rigidbody>()->Mass()) +
                 " at x " + FloatText(r.at.x));
    const Vector3 now = r.go->GetTransform().Position();
    EXPECT_NEAR(now.y, r.at.y, 0.01f);
    EXPECT_NEAR(now.x, r.at.x, 0.05f);
    EXPECT_NEAR(now.z, r.at.z, 0.05f);
  }
}

}  // namespace
}  // namespace tarn::test
