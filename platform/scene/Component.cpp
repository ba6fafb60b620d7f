/*
 * Passes a component's requests on to its object, or to the engine reached through that object,
 * and does none of the work here. Each call follows gameObject_, which starts null, so a derived
 * constructor cannot use them yet.
 */
#include "platform/scene/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(Component) {
  kind.Field("enabled", &Component::enabled_).Op<&Component::SetEnabled>("SetEnabled");
}

Transform& Component::GetTransform() const {
  return gameObject_->GetTransform();
}
Engine& Component::GetEngine() const {
  return gameObject_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
  GetEngine().SetEnabled(*this, enabled);
}

std::string Component::DebugName() const {
  // A component of kind Door on object Hinge under House gives "House/Hinge:Door".
  return gameObject_->Path() + ":" + std::string(GetKind().Name());
}

void Component::StartRoutine(Routine routine) {
  GetEngine().StartRoutine(*this, std::move(routine));
}
void Component::StopAllRoutines() {
  GetEngine().StopRoutines(*this);
}
void Component::Invoke(std::string_view name, float delay) {
  // The rate of -1 marks a call that does not repeat; InvokeRepeating passes its own rate instead.
  GetEngine().Invoke(*this, name, delay, -1.0f);
}
void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
  GetEngine().Invoke(*this, name, delay, rate);
}
void Component::CancelInvoke() {
  GetEngine().CancelInvokes(*this);
}
bool Component::IsInvoking(std::string_view name) const {
  return gameObject_->GetEngine().IsInvoking(*this, name);
}

}  // namespace tarn
