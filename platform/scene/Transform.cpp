/*
 * Stores placement as local values only and works out world values by recursing through the
 * parents on each read, so there is no cached world value to refresh when a parent moves. World
 * setters first convert into the parent's space, then write the local fields and call Moved() so
 * that the engine counts the change. TransformPoint carries a point from here up to the root, and
 * InverseTransformPoint undoes the same steps in reverse.
 */
#include "platform/scene/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(Transform) {
  kind.Field("localPosition", &Transform::localPosition_)
      .Field("localRotation", &Transform::localRotation_)
      .Field("localScale", &Transform::localScale_);
}

namespace {
// An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN.
float SafeDivide(float a, float b) {
  return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

Vector3 Transform::ApplyLocal(Vector3 p) const {
  // Scale, then rotate, then move: with scale 2, no rotation and position (5,0,0), the point
  // (1,0,0) becomes (7,0,0). InverseLocal goes back in the opposite order, (7 - 5) / 2 = 1.
  return localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
}

Vector3 Transform::InverseLocal(Vector3 p) const {
  const Vector3 r = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  return {SafeDivide(r.x, localScale_.x), SafeDivide(r.y, localScale_.y),
          SafeDivide(r.z, localScale_.z)};
}

Vector3 Transform::Position() const {
  return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::Moved() {
  GetEngine().NotePlacementChange();
}

Vector3 Transform::LocalPositionOf(Vector3 world) const {
  return parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::LocalRotationOf(Quaternion world) const {
  // World rotation is parent * local, so the parent's inverse must stand on the left. Normalizing
  // keeps rounding errors from building up over repeated writes.
  return (parent_ != nullptr ? Quaternion::Inverse(parent_->Rotation()) * world : world)
      .Normalized();
}

void Transform::SetPosition(Vector3 world) {
  localPosition_ = LocalPositionOf(world);
  Moved();
}

Quaternion Transform::Rotation() const {
  return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  localRotation_ = LocalRotationOf(world);
  Moved();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  // Both values are written before the single count.
  PlaceUncounted(position, rotation);
  Moved();
}

void Transform::PlaceUncounted(Vector3 position, Quaternion rotation) {
  localPosition_ = LocalPositionOf(position);
  localRotation_ = LocalRotationOf(rotation);
}

Vector3 Transform::LossyScale() const {
  // Multiplies axis by axis and ignores rotations: parent (2,1,1) and local (3,1,1) give (6,1,1).
  return parent_ != nullptr ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Transform::WorldPose Transform::GetWorldPose() const {
  if (parent_ == nullptr) return {localPosition_, localRotation_, localScale_};
  // Each getter walks the hierarchy once; a parent's own pose would walk it again for its
  // position, which the child does not need.
  return {Position(), Rotation(), LossyScale()};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 p = ApplyLocal(local);
  return parent_ != nullptr ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // The parents are undone first, the root before the rest, and this transform last.
  return InverseLocal(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

void Transform::Translate(Vector3 delta, bool relativeToSelf) {
  SetPosition(Position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, bool relativeToSelf) {
  const Quaternion q = Quaternion::Euler(eulerDegrees);
  if (relativeToSelf) {
    // A factor on the right turns about the object's own axes, one on the left about the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  const Vector3 forward = target - Position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (forward.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(forward, up));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->GetGameObject().Name() == name) return c;
  return nullptr;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  Engine& engine = GetEngine();
  if (!engine.Reparentable(*this, parent)) return false;
  // World values must be read before Link, because afterwards they would be derived from the new
  // parent.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  engine.Link(*this, parent);
  Moved();
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    // World scale 6 under a new parent of scale 2 becomes local scale 3.
    const Vector3 ps = parent_ != nullptr ? parent_->LossyScale() : Vector3::One();
    localScale_ = {SafeDivide(scale.x, ps.x), SafeDivide(scale.y, ps.y), SafeDivide(scale.z, ps.z)};
  }
  GetEngine().OnReparented(GetGameObject());
  return true;
}

}  // namespace tarn
