#pragma once
// Transform: placement of a scene object — local position, rotation and scale
// relative to its parent, and the ordered list of its children. World values are
// derived from the parent chain on every read. Left-handed, y up, z forward.

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace tarn {

class Transform final : public Component {
  TARN_KIND(Transform, Component)

 public:
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Moved();
  }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    Moved();
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Moved();
  }
  /// Local rotation as Euler degrees (z, then x, then y).
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  /// World scale, exact without rotated non-uniform parents.
  Vector3 LossyScale() const;
  /// Position(), Rotation() and LossyScale() at once: one call for a root, whose values are
  /// its own.
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  WorldPose GetWorldPose() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(Rotation()) * world;
  }

  /// Moves by `delta`, in world axes or (relativeToSelf) in this object's own axes.
  void Translate(Vector3 delta, bool relativeToSelf = true);
  /// Rotates by Euler degrees, around own axes or (relativeToSelf false) world axes.
  void Rotate(Vector3 eulerDegrees, bool relativeToSelf = true);
  /// Turns the forward axis towards `target` with `up` as the up hint.
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());

  Transform* Parent() const { return parent_; }
  /// Re-parents (null: to the scene root). With `worldPositionStays` the world
  /// placement is kept, else the local values are. Refused (false) when `parent` is
  /// this transform or one of its descendants, belongs to another world, or when either
  /// side is inside a destruction that has begun.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return children_.at(index); }
  /// First direct child with that name.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();

 private:
  friend class Engine;
  friend class FileLoader;
  friend class ObjectStore;
  friend class PhysicsWorld;
  // Every placement write counts, so that the physics world knows when it must look.
  void Moved();
  // SetPositionAndRotation without the count: the physics world writes every moving
  // body after a step and counts them once.
  void PlaceUncounted(Vector3 position, Quaternion rotation);
  // The local values that put this transform at a world position or rotation.
  Vector3 LocalPositionOf(Vector3 world) const;
  Quaternion LocalRotationOf(Quaternion world) const;
  Vector3 ApplyLocal(Vector3 p) const;
  Vector3 InverseLocal(Vector3 p) const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace tarn
