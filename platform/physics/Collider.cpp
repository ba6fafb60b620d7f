/*
 * Enters the collider in the physics world when enabled, removes it when disabled, and passes body
 * and bounds queries on to that world.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(Collider) {
  kind.Field("isTrigger", &Collider::isTrigger_).Op<&Collider::SetTrigger>("SetTrigger");
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // With slot -1 the world holds no record of this collider, so it needs no notice.
  if (physicsSlot_ >= 0) GetEngine().Physics().ColliderChanged();
}

void Collider::OnEnable() {
  GetEngine().Physics().Add(*this);
}

void Collider::OnDisable() {
  GetEngine().Physics().Remove(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  return GetEngine().Physics().AttachedBody(*this);
}

Bounds Collider::WorldBounds() const {
  return GetEngine().Physics().WorldBounds(*this);
}

}  // namespace tarn
