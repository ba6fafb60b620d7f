/*
 * Keeps a body's settings and velocities in its own fields and passes them to the physics world
 * while the body is in it. Enabling adds the body to the world and disabling removes it; a
 * physicsSlot_ of 0 or more means it is in. Setters store first and then notify the world, so a
 * value set outside waits in its field. Velocity reads come from the world while the body is in
 * it, otherwise from the kept fields.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/KindBuilder.h"
#include "platform/core/RangeProblem.h"

namespace tarn {

// Each of the three range rules is registered twice, for the setter's argument and for the
// authored field, so both give the same verdict.
TARN_DEFINE_KIND(Rigidbody) {
  kind.Menu("Physics/Rigidbody")
      .Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("detectCollisions", &Rigidbody::detectCollisions_)
      .Field("collisionDetectionMode", &Rigidbody::detectionMode_)
      .Field("constraints", &Rigidbody::constraints_)
      .Op<&Rigidbody::SetDetectCollisions>("SetDetectCollisions")
      .Op<&Rigidbody::SetDetectionMode>("SetCollisionDetectionMode")
      .Op<&Rigidbody::SetKinematic>("SetKinematic")
      .Op<&Rigidbody::SetMass>("SetMass")
      .ChecksArg<&Rigidbody::ProblemOfMass>()
      .Op<&Rigidbody::SetDrag>("SetDrag")
      .ChecksArg<&Rigidbody::ProblemOfDrag>()
      .Op<&Rigidbody::SetAngularDrag>("SetAngularDrag")
      .ChecksArg<&Rigidbody::ProblemOfAngularDrag>()
      .Check<&Rigidbody::MassProblem>("mass")
      .Check<&Rigidbody::DragProblem>("drag")
      .Check<&Rigidbody::AngularDragProblem>("angularDrag");
}

std::string Rigidbody::ProblemOfMass(float mass) {
  return OutsideRangeProblem("mass", mass, kMinMass, kMaxMass, "kilograms");
}

std::string Rigidbody::ProblemOfDrag(float drag) {
  return BelowZeroProblem("drag", drag);
}

std::string Rigidbody::ProblemOfAngularDrag(float drag) {
  return BelowZeroProblem("angular drag", drag);
}

void RigidbodyConstraints::DescribeRecord(RecordBuilder<RigidbodyConstraints>& r) {
  r.Field("freezePositionX", &RigidbodyConstraints::freezePositionX)
      .Field("freezePositionY", &RigidbodyConstraints::freezePositionY)
      .Field("freezePositionZ", &RigidbodyConstraints::freezePositionZ)
      .Field("freezeRotationX", &RigidbodyConstraints::freezeRotationX)
      .Field("freezeRotationY", &RigidbodyConstraints::freezeRotationY)
      .Field("freezeRotationZ", &RigidbodyConstraints::freezeRotationZ);
}

namespace {
// One NaN or infinite component rejects the whole vector.
bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void Rigidbody::OnEnable() {
  GetEngine().Physics().Add(*this);
}

void Rigidbody::OnDisable() {
  GetEngine().Physics().Remove(*this);
}

// Returns true when the call must stop, so a setter leaves before touching its field. The rule
// text is built by the caller on every SetMass call, accepted or not.
bool Rigidbody::Refused(bool valid, const char* setter, float value, std::string_view rule,
                        float kept) const {
  if (valid) return false;
  GetEngine().GetLog().Error(std::string(setter) + "(" + FloatText(value) + ") is refused: " +
                                 std::string(rule) + "; it stays " + FloatText(kept),
                             GetGameObject().Path(), std::string(GetKind().Name()));
  return true;
}

void Rigidbody::SetMass(float mass) {
  if (Refused(ProblemOfMass(mass).empty(), "SetMass", mass,
              "the mass must be from " + FloatText(kMinMass) + " to " + FloatText(kMaxMass) +
                  " kilograms",
              mass_))
    return;
  mass_ = mass;
  if (physicsSlot_ >= 0) GetEngine().Physics().BodyChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
  if (Refused(std::isfinite(drag) && ProblemOfDrag(drag).empty(), "SetDrag", drag,
              "the drag must be finite and at least 0", drag_))
    return;
  // No BodyChanged here, unlike mass: drag only scales the velocity within a step. Drag 2 with a
  // step of 0.02 multiplies it by 1 / 1.04, about 0.96.
  drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (Refused(std::isfinite(drag) && ProblemOfAngularDrag(drag).empty(), "SetAngularDrag", drag,
              "the angular drag must be finite and at least 0", angularDrag_))
    return;
  angularDrag_ = drag;
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (physicsSlot_ >= 0) GetEngine().Physics().BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool gravity) {
  useGravity_ = gravity;
  if (physicsSlot_ >= 0) GetEngine().Physics().BodyChanged(*this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  if (detectCollisions_ == detect) return;
  detectCollisions_ = detect;
  if (physicsSlot_ >= 0) GetEngine().Physics().BodyChanged(*this);
}

void Rigidbody::SetDetectionMode(CollisionDetectionMode mode) {
  // A number cast to the enum that names no member is dropped without a log entry.
  if (!IsEnumMember(mode)) return;
  detectionMode_ = mode;
  if (physicsSlot_ >= 0) GetEngine().Physics().BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (physicsSlot_ >= 0) GetEngine().Physics().BodyChanged(*this);
}

Vector3 Rigidbody::Velocity() const {
  return physicsSlot_ >= 0 ? GetEngine().Physics().BodyVelocity(*this, false) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (!Finite(v)) return;
  // Stored even when the world gets it too, so the kept copy is current before the next step reads
  // it back.
  velocity_ = v;
  if (physicsSlot_ >= 0) GetEngine().Physics().SetBodyVelocity(*this, v, false);
}

Vector3 Rigidbody::AngularVelocity() const {
  return physicsSlot_ >= 0 ? GetEngine().Physics().BodyVelocity(*this, true) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 v) {
  if (!Finite(v)) return;
  angularVelocity_ = v;
  if (physicsSlot_ >= 0) GetEngine().Physics().SetBodyVelocity(*this, v, true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // A kinematic body loses the push for good, whereas SetVelocity keeps its value for later.
  if (isKinematic_ || !Finite(force)) return;
  if (physicsSlot_ >= 0) {
    GetEngine().Physics().AddBodyForce(*this, force, mode);
    return;
  }
  // Out of the world only the at-once modes can act; they change the kept velocity.
  if (mode == ForceMode::Impulse) velocity_ += force / mass_;
  // With mass 2, a push of 10 adds 5 as Impulse but 10 as VelocityChange.
  if (mode == ForceMode::VelocityChange) velocity_ += force;
}

// Strength and direction are worked out apart. With force 100, radius 10, the centre at the origin
// and the body at (3, 0, 4), the distance is 5 and the strength 50, giving (30, 0, 40). An
// upwardsModifier of 5 tilts the direction towards (3, 5, 4), but the strength stays 50.
void Rigidbody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!std::isfinite(force) || !Finite(centre) || !std::isfinite(radius) || !(radius >= 0.0f) ||
      !std::isfinite(upwardsModifier))
    return;
  const Vector3 at = GetTransform().Position();
  const float distance = (at - centre).Magnitude();
  if (radius > 0.0f && distance > radius) return;
  // Radius 0 means full force at any distance, and testing for it avoids dividing by zero. At
  // exactly the radius the falloff is 0.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  const Vector3 away = at - (centre - Vector3::Up() * upwardsModifier);
  const float length = away.Magnitude();
  // At the lowered centre there is no direction; dividing by a zero length would give NaN, which
  // AddForce drops, so the push goes up instead.
  const Vector3 direction = length > 1e-6f ? away / length : Vector3::Up();
  AddForce(direction * (force * falloff), mode);
}

}  // namespace tarn
