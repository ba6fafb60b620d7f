/*
 * Registers the probe's authored fields and operations with its kind, and turns each call into a
 * journal line. Operations and lifecycle methods all go through Record, which prefixes the label
 * and appends to the engine's one Journal, so calls from several probes share a single order.
 */
#include "tests/support/ProbeComponent.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {

TARN_DEFINE_KIND(ProbeComponent) {
  kind.Field("label", &ProbeComponent::label)
      .Field("value", &ProbeComponent::value)
      .Field("speed", &ProbeComponent::speed)
      .Field("ref", &ProbeComponent::ref)
      .Field("peer", &ProbeComponent::peer)
      .Field("onValue", &ProbeComponent::onValue)
      .Field("onPing", &ProbeComponent::onPing)
      .Op<&ProbeComponent::Take>("Take")
      .Op<&ProbeComponent::TakeText>("TakeText")
      .Op<&ProbeComponent::Ping>("Ping")
      .Op<&ProbeComponent::Fail>("Fail");
}

std::string ProbeComponent::Label() const {
  return label.empty() ? GetGameObject().Name() : label;
}

void ProbeComponent::Record(const std::string& call) {
  // With label "a", Take(5) is journaled as "a.Take:5"; the label is read at each call, so
  // changing it affects later lines only.
  GetEngine().Global<Journal>().Add(Label() + "." + call);
}

void ProbeComponent::Take(int v) {
  Record("Take:" + std::to_string(v));
}
void ProbeComponent::TakeText(const std::string& text) {
  Record("TakeText:" + text);
}
void ProbeComponent::Ping() {
  Record("Ping");
}
void ProbeComponent::Fail() {
  // Recorded before the throw, so the journal shows the call was made.
  Record("Fail");
  throw std::runtime_error("Fail called");
}

void ProbeComponent::Awake() {
  Record("Awake");
}
void ProbeComponent::OnEnable() {
  Record("OnEnable");
}
void ProbeComponent::Start() {
  Record("Start");
}
void ProbeComponent::Update() {
  // Counted and recorded before the throw, so a failing update still shows in both.
  ++updates;
  Record("Update");
  if (throwInUpdate) throw std::runtime_error("Update failed on purpose");
}
void ProbeComponent::LateUpdate() {
  Record("LateUpdate");
}
void ProbeComponent::FixedUpdate() {
  Record("FixedUpdate");
}
void ProbeComponent::OnDisable() {
  Record("OnDisable");
}
void ProbeComponent::OnDestroy() {
  Record("OnDestroy");
}

}  // namespace tarn::test
