#pragma once
// Rigidbody: the physical body of a scene object — its authored mass and flags and its
// current velocities. The physics layer reads and drives it each physics step.

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace tarn {

class Rigidbody final : public Component {
  TARN_KIND(Rigidbody, Component)

 public:
  /// Mass in kilograms; kept positive.
  float Mass() const { return mass_; }
  void SetMass(float mass) { mass_ = mass > 1e-7f ? mass : 1e-7f; }
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic) { isKinematic_ = kinematic; }
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool gravity) { useGravity_ = gravity; }
  /// Linear drag per second, >= 0.
  float Drag() const { return drag_; }
  float AngularDrag() const { return angularDrag_; }

  /// World units per second.
  Vector3 Velocity() const { return velocity_; }
  void SetVelocity(Vector3 v) { velocity_ = v; }
  /// Radians per second around each world axis.
  Vector3 AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 v) { angularVelocity_ = v; }

 private:
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  Vector3 velocity_;
  Vector3 angularVelocity_;
};

}  // namespace tarn
