#pragma once
// CameraBrain: on the main camera's object, it puts that object at the live virtual
// camera's pose after every frame's late updates. When the live camera changes to
// another one, the camera moves from where it stands at that frame to the new camera's
// (moving) pose over blendTime seconds of scaled time: the position interpolated in a
// straight line, the rotation spherically, both linear in time. The frame of the change
// starts the blend; a blend time of 0 (or less) cuts. The first live camera, and the
// first one after a time without any, is taken at once. With no live camera the camera
// stays where it is.

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace tarn {

class CameraBrain final : public Component {
  TARN_KIND(CameraBrain, Component)

 public:
  /// Seconds of scaled time a change of live camera takes; 0 or less cuts.
  float BlendTime() const { return blendTime_; }
  void SetBlendTime(float seconds) { blendTime_ = seconds; }
  /// Whether a blend is under way (as of the last placement).
  bool IsBlending() const { return blending_; }

 private:
  friend class VirtualCameraSystem;
  /// Places the camera for this frame; `live` may be null.
  void Place(VirtualCamera* live);

  float blendTime_ = 2.0f;
  Handle<VirtualCamera> lastLive_;
  bool driving_ = false;  // a live camera was placed at the last call
  bool blending_ = false;
  float elapsed_ = 0.0f;  // seconds of scaled time into the blend
  CameraPose from_;
};

}  // namespace tarn
