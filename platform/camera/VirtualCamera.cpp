/*
 * Works out where a virtual camera wants the view to be, and passes enabling, disabling and
 * priority changes on to the engine's VirtualCameraSystem, which does the choosing.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/VirtualCameraSystem.h"
#include "platform/core/KindBuilder.h"
#include "platform/scene/Transform.h"

namespace tarn {

TARN_DEFINE_KIND(VirtualCamera) {
  kind.Menu("Cameras/Virtual Camera")
      .Field("priority", &VirtualCamera::priority_)
      .Field("follow", &VirtualCamera::follow_)
      .Field("followOffset", &VirtualCamera::followOffset_)
      .Field("lookAt", &VirtualCamera::lookAt_)
      .Field("lookAtOffset", &VirtualCamera::lookAtOffset_)
      .Op<&VirtualCamera::SetPriority>("SetPriority");
}

void VirtualCamera::SetPriority(int priority) {
  priority_ = priority;
  VirtualCameraSystem::Of(GetEngine()).Raise(*this);
}

CameraPose VirtualCamera::Pose() const {
  const Transform& own = GetTransform();
  CameraPose pose{own.Position(), own.Rotation()};
  if (const Transform* target = follow_.Get()) pose.position = target->Position() + followOffset_;
  if (const Transform* target = lookAt_.Get()) {
    // Measured from the position the follow step may just have replaced, so with both targets set
    // the camera aims from the offset follow point, not from its own transform.
    const Vector3 toward = target->Position() + lookAtOffset_ - pose.position;
    if (toward.SqrMagnitude() > kEpsilon * kEpsilon)
      pose.rotation = Quaternion::LookRotation(toward);
  }
  return pose;
}

bool VirtualCamera::IsLive() const {
  return VirtualCameraSystem::Of(GetEngine()).Live() == this;
}

// Add raises the camera too, so one just enabled wins a tie.
void VirtualCamera::OnEnable() {
  VirtualCameraSystem::Of(GetEngine()).Add(*this);
}

void VirtualCamera::OnDisable() {
  VirtualCameraSystem::Of(GetEngine()).Remove(*this);
}

}  // namespace tarn
