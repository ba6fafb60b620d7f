/*
 * Finds the main camera and converts points between screen, viewport and world space. Screen
 * conversions go through the viewport ones; rays and world points are built from ViewDirection,
 * and WorldToViewportPoint does the reverse with the same half-angle tangent and aspect. The
 * authored field of view and clip planes are bound raw, so the projection code reads them through
 * getters that bring them into range. A camera is in the registry from Awake until OnDestroy.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

namespace tarn {

TARN_DEFINE_KIND(Camera) {
  kind.Menu("Rendering/Camera")
      .Field("fieldOfView", &Camera::fieldOfView_)
      .Field("nearClipPlane", &Camera::nearClipPlane_)
      .Field("farClipPlane", &Camera::farClipPlane_)
      .Field("depth", &Camera::depth_)
      .Field("clearColor", &Camera::clearColor_)
      .Op<&Camera::SetFieldOfView>("SetFieldOfView");
}

namespace {

bool Eligible(const Camera& camera) {
  const GameObject& object = camera.GetGameObject();
  return camera.IsEnabled() && !camera.IsDestroying() && object.Stage() == ObjectStage::Live &&
         !object.IsDestroying() && object.ActiveInHierarchy() && object.CompareTag("MainCamera");
}

// Objects in creation order, then components in their object's order.
bool Before(const Camera& a, const Camera& b) {
  const GameObject& oa = a.GetGameObject();
  const GameObject& ob = b.GetGameObject();
  if (&oa != &ob) return oa.CreationRank() < ob.CreationRank();
  for (const auto& c : oa.Components()) {
    if (c.get() == &a) return true;
    if (c.get() == &b) return false;
  }
  return false;
}

}  // namespace

Camera* Camera::Main(Engine& engine) {
  Camera* main = nullptr;
  // Keeps the earliest eligible camera under Before, so the registry's own order does not decide
  // the result.
  for (const Handle<Camera>& handle : CameraRegistry::Of(engine).Cameras()) {
    Camera* camera = handle.Get();
    if (camera != nullptr && Eligible(*camera) && (main == nullptr || Before(*camera, *main)))
      main = camera;
  }
  return main;
}

void Camera::Awake() {
  CameraRegistry::Of(GetEngine()).Add(*this);
}

void Camera::OnDestroy() {
  CameraRegistry::Of(GetEngine()).Remove(*this);
}

float Camera::FieldOfView() const {
  // NaN passes through Clamp's comparisons.
  if (std::isnan(fieldOfView_)) return 60.0f;
  return Clamp(fieldOfView_, kMinFieldOfView, kMaxFieldOfView);
}

float Camera::NearClipPlane() const {
  return std::isfinite(nearClipPlane_) ? std::max(nearClipPlane_, kMinNearClipPlane)
                                       : kMinNearClipPlane;
}

float Camera::FarClipPlane() const {
  // Keeps the far plane beyond the near one: with near at 0.3, a far value of 0.1 reads as about
  // 0.3003.
  const float nearest = NearClipPlane() * 1.001f;
  return std::isfinite(farClipPlane_) ? std::max(farClipPlane_, nearest) : nearest;
}

float Camera::Aspect() const {
  const Screen& screen = GetEngine().GetScreen();
  if (screen.width <= 0 || screen.height <= 0) return 1.0f;
  return static_cast<float>(screen.width) / static_cast<float>(screen.height);
}

Vector3 Camera::ViewDirection(float vx, float vy) const {
  // With a 60 degree view and aspect 2, the corner (1, 1) gives about (1.155, 0.577, 1) and the
  // centre (0.5, 0.5) gives (0, 0, 1).
  const float tanHalf = std::tan(FieldOfView() * 0.5f * kDeg2Rad);
  return {(2.0f * vx - 1.0f) * tanHalf * Aspect(), (2.0f * vy - 1.0f) * tanHalf, 1.0f};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Transform& t = GetTransform();
  const Vector3 local = ViewDirection(viewport.x, viewport.y);
  const Quaternion rotation = t.Rotation();
  // The local direction has z = 1, so scaling it by the near distance puts the origin on the near
  // plane, also away from the centre.
  return Ray(t.Position() + rotation * (local * NearClipPlane()), rotation * local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Screen& s = GetEngine().GetScreen();
  // A width or height of 0 is taken as 1, which avoids a division by zero.
  return {screen.x / static_cast<float>(std::max(s.width, 1)),
          screen.y / static_cast<float>(std::max(s.height, 1)), screen.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = GetTransform();
  const Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
  const float tanHalf = std::tan(FieldOfView() * 0.5f * kDeg2Rad);
  // A point in the camera's own plane has no projection; keep the sign of its side.
  const float depth = std::abs(local.z) < kEpsilon ? std::copysign(kEpsilon, local.z) : local.z;
  // Only the divisors use the adjusted depth; the returned z stays the true distance along the
  // view axis, 0 included.
  return {0.5f + 0.5f * local.x / (depth * tanHalf * Aspect()),
          0.5f + 0.5f * local.y / (depth * tanHalf), local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Screen& s = GetEngine().GetScreen();
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(s.width), v.y * static_cast<float>(s.height), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform& t = GetTransform();
  // Because ViewDirection has z = 1, multiplying by viewport.z gives the point at that depth along
  // the view axis, not at that straight-line distance.
  return t.Position() + t.Rotation() * (ViewDirection(viewport.x, viewport.y) * viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace tarn
