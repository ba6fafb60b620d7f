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
#include <string>
#include <string_view>

#include "platform/core/Codec.h"
#include "platform/core/EnumTraits.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"

namespace tarn {

/// How a dynamic body meets what it moves towards. Discrete tests where each step
/// ends, so a body faster than its own size per step can pass through thin colliders;
/// continuous sweeps a sphere (half the smallest extent of its colliders) from the
/// body's origin along any step longer than that half extent and stops the body at
/// the first collider it may touch (never a trigger).
enum class CollisionDetectionMode : uint8_t { Discrete, Continuous };
TARN_ENUM(CollisionDetectionMode, {"Discrete", CollisionDetectionMode::Discrete},
          {"Continuous", CollisionDetectionMode::Continuous});

/// Axes of the world a dynamic body may not move along or turn about. Code may still
/// place a body anywhere; velocity writes and pushes on a frozen axis are dropped.
struct RigidbodyConstraints {
  static constexpr std::string_view kRecordName = "RigidbodyConstraints";
  bool freezePositionX = false;
  bool freezePositionY = false;
  bool freezePositionZ = false;
  bool freezeRotationX = false;
  bool freezeRotationY = false;
  bool freezeRotationZ = false;
  static void DescribeRecord(RecordBuilder<RigidbodyConstraints>& r);
  friend bool operator==(const RigidbodyConstraints&, const RigidbodyConstraints&) = default;
};

class Rigidbody final : public Component {
  TARN_KIND(Rigidbody, Component)

 public:
  /// The range of a mass in kilograms, held by the solver with margin: from about 1.5e7 a
  /// body sinks through a static floor, below about 1e-37 it passes through everything,
  /// and one 100 times heavier than a body it rests on squeezes that body out.
  static constexpr float kMinMass = 1e-6f;
  static constexpr float kMaxMass = 1e6f;

  /// Mass in kilograms, from kMinMass to kMaxMass (authored: a problem of the file
  /// otherwise). Takes effect at once; a value outside the range is refused with an error
  /// logged, and the mass stays.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool gravity);
  /// Linear drag per second, >= 0: each step multiplies the velocity by
  /// 1 / (1 + drag x step). Refused like a bad mass when negative or not finite.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  /// Angular drag per second, >= 0, applied like Drag to the angular velocity.
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  /// False: the body and its colliders take part in no contact, zone, ray cast or
  /// overlap (it still moves and falls); their contacts and zones end. True unless set.
  bool DetectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool detect);
  CollisionDetectionMode DetectionMode() const { return detectionMode_; }
  void SetDetectionMode(CollisionDetectionMode mode);
  RigidbodyConstraints Constraints() const { return constraints_; }
  /// Takes effect at once; velocity along a newly frozen axis is dropped.
  void SetConstraints(RigidbodyConstraints constraints);

  /// World units per second.
  Vector3 Velocity() const;
  void SetVelocity(Vector3 v);
  /// Radians per second around each world axis.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 v);

  /// Pushes the body through its centre of mass (see ForceMode). Ignored by a
  /// kinematic body and for a vector that is not finite.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// A push away from `centre`, through the centre of mass, applied with AddForce:
  ///   d = |position - centre|; nothing when radius > 0 and d > radius
  ///   direction = normalise(position - (centre - (0, upwardsModifier, 0))), or up
  ///   where that is zero (the modifier lowers the centre for the direction only)
  ///   push = direction x force x (radius > 0 ? 1 - d / radius : 1)
  /// `force` is in the unit of `mode`; a negative radius or any non-finite argument
  /// pushes nothing.
  void AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // The authored fields' checks and those of a wiring's constant argument, one rule each.
  static std::string ProblemOfMass(float mass);
  static std::string ProblemOfDrag(float drag);
  static std::string ProblemOfAngularDrag(float drag);
  std::string MassProblem() const { return ProblemOfMass(mass_); }
  std::string DragProblem() const { return ProblemOfDrag(drag_); }
  std::string AngularDragProblem() const { return ProblemOfAngularDrag(angularDrag_); }
  /// Logs a refused setter call; false when `valid` is.
  bool Refused(bool valid, const char* setter, float value, std::string_view rule,
               float kept) const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
  RigidbodyConstraints constraints_;
  // Kept while out of the world, and read back from it after each step.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  int32_t physicsSlot_ = -1;  // the world's record, -1 while not in the world
};

}  // namespace tarn
