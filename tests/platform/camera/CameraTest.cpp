#include "platform/camera/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Transform.h"
#include "tests/platform/camera/ExpectNear.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class CameraTest : public SceneFixture {
 protected:
  CameraTest() { engine.GetScreen() = {1000, 500}; }

  Camera& MakeCamera(std::string name, Vector3 position = {},
                     Quaternion rotation = Quaternion::Identity()) {
    GameObject& o = Make(std::move(name));
    o.GetTransform().SetPositionAndRotation(position, rotation);
    return o.AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ScreenRaysSpanTheFieldOfViewAndTheAspect) {
  // Turned to face +x from (5, 1, 0): the view's right is world back (-z).
  Camera& camera = MakeCamera("Camera", {5, 1, 0}, Quaternion::AngleAxis(90, Vector3::Up()));
  const float t = std::tan(30.0f * kDeg2Rad);  // half of the default 60 degrees
  struct Case {
    Vector3 screen;
    Vector3 local;  // expected direction in the camera's own axes, before normalising
  };
  const Case cases[] = {
      {{500, 250, 0}, {0, 0, 1}},      {{0, 0, 0}, {-2 * t, -t, 1}},
      {{1000, 0, 0}, {2 * t, -t, 1}},  {{0, 500, 0}, {-2 * t, t, 1}},
      {{1000, 500, 0}, {2 * t, t, 1}}, {{500, 500, 0}, {0, t, 1}},
      {{1000, 250, 7}, {2 * t, 0, 1}},  // z does not move the ray
  };
  const Quaternion turn = camera.GetTransform().Rotation();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << ", " << c.screen.y);
    const Ray ray = camera.ScreenPointToRay(c.screen);
    ExpectNear(ray.Direction(), turn * c.local.Normalized());
    // The ray starts on the near plane (0.3 units ahead along the view axis).
    ExpectNear(ray.Origin(), Vector3{5, 1, 0} + turn * (c.local * 0.3f));
    const Ray viewport = camera.ViewportPointToRay({c.screen.x / 1000, c.screen.y / 500, 0});
    ExpectNear(viewport.Direction(), ray.Direction());
  }
  // The top edge is half the vertical field of view above the view axis; the right
  // edge is wider by the aspect.
  EXPECT_NEAR(Vector3::Angle(camera.ScreenPointToRay({500, 500, 0}).Direction(), Vector3::Right()),
              30.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(camera.ScreenPointToRay({1000, 250, 0}).Direction(), Vector3::Right()),
              std::atan(2 * t) * kRad2Deg, 1e-3f);

  camera.SetFieldOfView(90);
  ExpectNear(camera.ScreenPointToRay({500, 500, 0}).Direction(),
             turn * Vector3{0, 1, 1}.Normalized());
}

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
  Camera& camera = MakeCamera("Camera", {1, 2, 3}, Quaternion::Euler(10, 20, 0));
  const Transform& t = camera.GetTransform();

  const Vector3 ahead = t.Position() + t.Forward() * 7;
  ExpectNear(camera.WorldToScreenPoint(ahead), {500, 250, 7}, 1e-3f);
  EXPECT_NEAR(camera.WorldToScreenPoint(t.Position() - t.Forward() * 4).z, -4, 1e-4f);

  for (Vector3 world : {Vector3{4, -1, 12}, Vector3{-3, 5, 9}, Vector3{1.5f, 2, 3.5f}}) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    ASSERT_GT(screen.z, 0);
    ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
    // The ray through that screen point passes through the world point.
    const Ray ray = camera.ScreenPointToRay(screen);
    const Vector3 along = ray.Origin() - world;
    ExpectNear(along - Vector3::Project(along, ray.Direction()), {}, 1e-3f);
  }
}

TEST_F(CameraTest, OutOfRangeValuesAreReadInsideTheirRange) {
  Camera& camera = MakeCamera("Camera");
  EXPECT_EQ(camera.FieldOfView(), 60.0f);
  EXPECT_EQ(camera.NearClipPlane(), 0.3f);
  EXPECT_EQ(camera.FarClipPlane(), 1000.0f);

  camera.SetFieldOfView(500);
  camera.SetNearClipPlane(-1);
  camera.SetFarClipPlane(std::nanf(""));
  EXPECT_EQ(camera.FieldOfView(), Camera::kMaxFieldOfView);
  EXPECT_EQ(camera.NearClipPlane(), Camera::kMinNearClipPlane);
  EXPECT_GT(camera.FarClipPlane(), camera.NearClipPlane());
  camera.SetFieldOfView(std::nanf(""));
  engine.GetScreen() = {0, 0};
  const Ray ray = camera.ScreenPointToRay({0, 0, 0});
  EXPECT_TRUE(std::isfinite(ray.Direction().x) && std::isfinite(ray.Origin().z));
  EXPECT_TRUE(std::isfinite(camera.WorldToScreenPoint({}).x));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
  MakeCamera("Untagged");
  EXPECT_EQ(Camera::Main(engine), nullptr);

  Camera& disabled = MakeCamera("Disabled");
  disabled.GetGameObject().SetTag("MainCamera");
  disabled.SetEnabled(false);
  Camera& inactive = MakeCamera("Inactive");
  inactive.GetGameObject().SetTag("MainCamera");
  inactive.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);

  // A tagged object without a camera is passed over.
  Make("NoCamera").SetTag("MainCamera");
  Camera& first = MakeCamera("First");
  first.GetGameObject().SetTag("MainCamera");
  Camera& second = MakeCamera("Second");
  second.GetGameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(engine), &first);

  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), &second);
  // Creation order, not the order of becoming eligible.
  inactive.GetGameObject().SetActive(true);
  EXPECT_EQ(Camera::Main(engine), &inactive);
  engine.Destroy(inactive.GetGameObject());
  EXPECT_EQ(Camera::Main(engine), &second);

  // On one object, the component that comes first, whichever woke first.
  Camera& extra = second.GetGameObject().AddComponent<Camera>();
  second.SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), &extra);
  second.SetEnabled(true);
  EXPECT_EQ(Camera::Main(engine), &second);
}

}  // namespace
}  // namespace tarn::test
