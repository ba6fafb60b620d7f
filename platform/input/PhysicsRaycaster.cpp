/*
 * Turns a screen point into a ray from the camera on the same object and reports the first usable
 * physics hit in the form the router compares between raycasters.
 */
#include "platform/input/PhysicsRaycaster.h"

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/physics/Collider.h"

namespace tarn {

TARN_DEFINE_KIND(PhysicsRaycaster) {
  kind.Menu("Event/Physics Raycaster").Field("eventMask", &PhysicsRaycaster::eventMask);
}

// Only the camera's presence matters here, so a disabled one still gives its depth; Raycast is
// where it is turned down.
float PhysicsRaycaster::Depth() const {
  const Camera* camera = GetComponent<Camera>();
  return camera != nullptr ? camera->Depth() : 0.0f;
}

bool PhysicsRaycaster::Raycast(Vector2 screen, RaycastResult& result) {
  const Camera* camera = GetComponent<Camera>();
  if (camera == nullptr || !camera->IsActiveAndEnabled()) return false;
  const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
  RaycastHit hit;
  // The length is the gap between the planes, not the far distance: near 0.5 and far 100 give
  // 99.5.
  const float reach = camera->FarClipPlane() - camera->NearClipPlane();
  if (!GetEngine().Physics().Raycast(ray.Origin(), ray.Direction(), hit, reach, eventMask))
    return false;
  Collider* collider = hit.collider.Get();
  if (collider == nullptr) return false;
  // The result is written only from here on, so each failing return leaves the caller's value
  // untouched.
  result.gameObject = &collider->GetGameObject();
  result.worldPosition = hit.point;
  result.worldNormal = hit.normal;
  result.distance = hit.distance;
  result.screenPosition = screen;
  return true;
}

}  // namespace tarn
