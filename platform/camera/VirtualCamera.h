#pragma once
// VirtualCamera: a placement the main camera can take. Of the enabled virtual cameras
// on active objects, leaving out those whose destruction was asked for, the one of
// highest priority is live; a tie goes to the one raised
// last, where a camera is raised when it becomes enabled and active, when its priority
// is written (even with the same value) and when it becomes live. So among equals the
// live one stays live until another is raised. The choice is made once per frame, after
// the late updates (VirtualCameraSystem), and the main camera's CameraBrain moves there.

#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace tarn {

class Transform;

/// A world placement of a camera.
struct CameraPose {
  Vector3 position;
  Quaternion rotation;
};

class VirtualCamera final : public Component {
  TARN_KIND(VirtualCamera, Component)

 public:
  int Priority() const { return priority_; }
  /// Sets the priority and raises this camera (see above).
  void SetPriority(int priority);

  /// The placement asked of the camera: at the follow target's position plus
  /// followOffset (world axes) when it has one, else at its own transform's position;
  /// facing the look-at target's position plus lookAtOffset (world up as up) when it has
  /// one and it is not at that very point, else turned as its own transform. Its own
  /// transform is never moved.
  CameraPose Pose() const;

  Transform* Follow() const { return follow_.Get(); }
  void SetFollow(Transform* target) { follow_ = target; }
  Transform* LookAt() const { return lookAt_.Get(); }
  void SetLookAt(Transform* target) { lookAt_ = target; }
  Vector3 FollowOffset() const { return followOffset_; }
  void SetFollowOffset(Vector3 offset) { followOffset_ = offset; }
  Vector3 LookAtOffset() const { return lookAtOffset_; }
  void SetLookAtOffset(Vector3 offset) { lookAtOffset_ = offset; }

  /// Whether it was chosen as the live camera at the last choice.
  bool IsLive() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VirtualCameraSystem;

  int priority_ = 10;
  Handle<Transform> follow_;
  Handle<Transform> lookAt_;
  Vector3 followOffset_;
  Vector3 lookAtOffset_;
  // When it was raised last, from the system's counter (0: never).
  uint64_t raisedAt_ = 0;
};

}  // namespace tarn
