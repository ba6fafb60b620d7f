#pragma once
// Camera: a perspective view from its object's world position along its forward axis
// (left-handed, y up, z forward; the object's scale is ignored). Screen points are in
// pixels with the origin at the bottom-left corner of the engine's Screen; viewport
// points run from (0, 0) at the bottom-left to (1, 1) at the top-right. In both, z is
// a distance in world units along the view direction.
//
// Authored values outside their range are read as the nearest value inside it (see
// the getters), so a bad number never produces a ray of NaNs.

#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace tarn {

class Engine;

class Camera final : public Component {
  TARN_KIND(Camera, Component)

 public:
  static constexpr float kMinFieldOfView = 0.01f;
  static constexpr float kMaxFieldOfView = 179.0f;
  static constexpr float kMinNearClipPlane = 0.0001f;

  /// The main camera: the first enabled Camera on an active object tagged "MainCamera",
  /// objects in creation order, components in their object's order; null when none.
  static Camera* Main(Engine& engine);

  /// Vertical field of view in degrees, in [kMinFieldOfView, kMaxFieldOfView].
  float FieldOfView() const;
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  /// Distance of the near plane in world units, at least kMinNearClipPlane.
  float NearClipPlane() const;
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  /// Distance of the far plane in world units, beyond the near plane.
  float FarClipPlane() const;
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  /// Order among cameras when pointer presses are routed: higher depths first. Only the
  /// main camera is drawn.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  /// What the screen shows where nothing is drawn (the sky).
  Color ClearColor() const { return clearColor_; }
  void SetClearColor(Color color) { clearColor_ = color; }
  /// Screen width over height (1 for a screen without area).
  float Aspect() const;

  /// The ray from the near plane through the screen point. Its z does not move the ray:
  /// it is accepted so that touch and mouse positions (z 0) pass as they are.
  Ray ScreenPointToRay(Vector3 screen) const;
  /// The same for a viewport point.
  Ray ViewportPointToRay(Vector3 viewport) const;
  /// Pixels, and z = the point's distance along the view direction (negative behind
  /// the camera, where x and y are mirrored through the centre).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  /// The world point at distance z along the view direction under the screen point.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  /// Pixels to viewport units; z unchanged.
  Vector3 ScreenToViewportPoint(Vector3 screen) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// The direction in camera space through a viewport point, with z = 1.
  Vector3 ViewDirection(float vx, float vy) const;

  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  float depth_ = 0.0f;
  Color clearColor_ = {0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace tarn
