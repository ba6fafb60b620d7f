/*
 * Turns the physics calls a component receives into journal lines and counters that tests can
 * read. Begin and end calls go through Record, while stay calls only raise a counter shared by
 * contacts and zones.
 */
#include "tests/platform/physics/ContactRecorder.h"

#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {

TARN_DEFINE_KIND(ContactRecorder) {
  kind.Field("label", &ContactRecorder::label);
}

void ContactRecorder::Record(const std::string& call, const std::string& other) {
  // An empty label falls back to the object's name at the time of the call.
  const std::string who = label.empty() ? GetGameObject().Name() : label;
  GetEngine().Global<Journal>().Add(who + "." + call + ":" + other);
}

namespace {
std::string NameOf(const Collision& c) {
  // A record without an object still gives a name, so the line is written.
  return c.gameObject ? c.gameObject->Name() : "<none>";
}
}  // namespace

void ContactRecorder::OnCollisionEnter(const Collision& c) {
  last = c;
  Record("Enter", NameOf(c));
}
void ContactRecorder::OnCollisionStay(const Collision& c) {
  last = c;
  ++stays;
  // Stays are counted, not journaled: they come every step.
}
void ContactRecorder::OnCollisionExit(const Collision& c) {
  last = c;
  Record("Exit", NameOf(c));
}
void ContactRecorder::OnTriggerEnter(Collider& other) {
  Record("TriggerEnter", other.GetGameObject().Name());
}
void ContactRecorder::OnTriggerStay(Collider&) {
  ++stays;
}
void ContactRecorder::OnTriggerExit(Collider& other) {
  Record("TriggerExit", other.GetGameObject().Name());
}

}  // namespace tarn::test
