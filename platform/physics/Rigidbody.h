#pragma once
// Rigidbody: the physical body of a scene object. The physics world moves it every
// physics step and writes its pose to the transform; colliders on this object and on
// children without a body of their own make up its shape. Its centre of mass is the
// transform's origin.
//
// A kinematic body is not moved by forces, gravity or velocity writes: it follows its
// transform (moved by code) and pushes dynamic bodies on the way. Its velocity reads
// as the motion of its last step; a velocity write to it is kept but has no effect
// until it becomes dynamic.

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"

namespace tarn {

class Rigidbody final : public Component {
  TARN_KIND(Rigidbody, Component)

 public:
  /// Mass in kilograms; kept positive. Takes effect at once.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool gravity);
  /// Linear drag per second, >= 0: each step multiplies the velocity by
  /// 1 / (1 + drag x step).
  float Drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag > 0.0f ? drag : 0.0f; }
  /// Angular drag per second, >= 0, applied like Drag to the angular velocity.
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { angularDrag_ = drag > 0.0f ? drag : 0.0f; }

  /// World units per second.
  Vector3 Velocity() const;
  void SetVelocity(Vector3 v);
  /// Radians per second around each world axis.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 v);

  /// Pushes the body through its centre of mass (see ForceMode). Ignored by a
  /// kinematic body and for a vector that is not finite.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  // Kept while out of the world, and read back from it after each step.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  int32_t physicsSlot_ = -1;  // the world's record, -1 while not in the world
};

}  // namespace tarn
