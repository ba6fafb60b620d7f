#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/RenderFrame.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class ParticleSystemTest : public SceneFixture {
 protected:
  ParticleSystem& Sparks(bool playOnAwake = true) {
    GameObject& go = Make("sparks");
    go.GetTransform().SetPosition({0, 1, 0});
    ParticleSystem& p = go.AddComponent<ParticleSystem>();
    p.burst = 10;
    p.lifetime = 0.5f;
    p.speed = 2.0f;
    p.spread = 30.0f;
    p.gravity = {0, -10, 0};
    p.startColor = {1, 0, 0, 1};
    p.endColor = {1, 1, 0, 0};
    p.playOnAwake = playOnAwake;
    return p;
  }
};

TEST_F(ParticleSystemTest, ABurstFliesUpInsideItsConeFallsAndDiesAtItsLifetime) {
  ParticleSystem& p = Sparks();
  ParticleSystem& twin = Sparks();
  ParticleSystem& other = Sparks();
  other.seed = 2;
  Step(1, 0.1f);
  // The same seed gives the same particles, another seed others.
  ASSERT_EQ(twin.Particles().size(), 10u);
  EXPECT_EQ(twin.Particles()[3].velocity, p.Particles()[3].velocity);
  EXPECT_NE(other.Particles()[3].velocity, p.Particles()[3].velocity);
  ASSERT_EQ(p.Particles().size(), 10u);
  for (const auto& particle : p.Particles()) {
    // Within 30 degrees of up at 2 units per second, after one step of gravity.
    const Vector3 launch = particle.velocity - Vector3{0, -1, 0};
    EXPECT_NEAR(launch.Magnitude(), 2.0f, 1e-4f);
    EXPECT_GE(Vector3::Angle(launch, Vector3::Up()), 0.0f);
    EXPECT_LE(Vector3::Angle(launch, Vector3::Up()), 30.01f);
    EXPECT_NEAR(particle.age, 0.1f, 1e-6f);
  }
  const Color half = p.ColorAt(0.25f);
  EXPECT_FLOAT_EQ(half.g, 0.5f);
  EXPECT_FLOAT_EQ(half.a, 0.5f);
  Step(4, 0.1f);
  EXPECT_TRUE(p.Particles().empty());
}

TEST_F(ParticleSystemTest, AStreamEmitsAtItsRateForItsDurationAndIsDrawnFacingTheCamera) {
  ParticleSystem& p = Sparks(false);
  p.burst = 0;
  p.rate = 20.0f;
  p.duration = 0.5f;
  p.lifetime = 10.0f;
  Step(1);
  EXPECT_TRUE(p.Particles().empty());
  p.Play();
  Step(10, 0.1f);  // one particle every 0.05 s for half a second
  EXPECT_FALSE(p.IsPlaying());
  // Rate times duration, give or take the one a rounding of the time may leave owed.
  EXPECT_NEAR(static_cast<double>(p.Particles().size()), 10.0, 1.0);

  GameObject& view = Make("view");
  view.SetTag("MainCamera");
  view.GetTransform().SetPosition({0, 1, -10});
  view.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
  view.AddComponent<Camera>();
  RenderFrame frame;
  FrameBuilder().Build(engine, frame);
  ASSERT_EQ(frame.transparent.size(), p.Particles().size());
  const DrawItem& item = frame.transparent[0];
  // The quad's front (-z) points back along the camera's view.
  const Vector3 front = item.model.MultiplyVector(Vector3::Back()).Normalized();
  EXPECT_TRUE(Approximately(front, -view.GetTransform().Forward(), 1e-4f));
  EXPECT_NEAR(item.model.MultiplyVector(Vector3::Right()).Magnitude(), p.size, 1e-5f);
  EXPECT_FALSE(item.material->lit);
}

}  // namespace
}  // namespace tarn::test
