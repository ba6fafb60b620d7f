#include "platform/camera/CameraBrain.h"

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/scene/Transform.h"

namespace tarn {

TARN_DEFINE_KIND(CameraBrain) {
  kind.Menu("Cameras/Camera Brain").Field("blendTime", &CameraBrain::blendTime_);
}

void CameraBrain::Place(VirtualCamera* live) {
  if (live == nullptr) {
    driving_ = false;
    blending_ = false;
    lastLive_.Reset();
    return;
  }
  Transform& own = GetTransform();
  // The previous live camera may have been destroyed: its handle then reads as none,
  // which still differs from `live`, so the change blends.
  if (driving_ && lastLive_.Get() != live) {
    // NaN fails this comparison too, and cuts.
    blending_ = blendTime_ > 0.0f;
    elapsed_ = 0.0f;
    from_ = {own.Position(), own.Rotation()};
  } else if (blending_) {
    elapsed_ += GetEngine().Time().DeltaTime();
  }
  lastLive_ = live;
  driving_ = true;

  CameraPose pose = live->Pose();
  if (blending_ && elapsed_ < blendTime_) {
    const float t = elapsed_ / blendTime_;
    pose = {Vector3::Lerp(from_.position, pose.position, t),
            Quaternion::Slerp(from_.rotation, pose.rotation, t)};
  } else {
    blending_ = false;
  }
  own.SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace tarn
