#pragma once
// ContactRecorder: a test component that writes each contact and zone report it gets
// into the Journal as "label.Enter:other" (Stay, Exit; TriggerEnter, ...), where other
// is the reported object's name, and keeps the last collision record.

#include <string>

#include "platform/physics/Collision.h"
#include "platform/scene/Component.h"

namespace tarn::test {

class ContactRecorder : public Component {
  TARN_KIND(ContactRecorder, Component)

 public:
  std::string label;
  Collision last;
  int stays = 0;

 protected:
  void OnCollisionEnter(const Collision& c) override;
  void OnCollisionStay(const Collision& c) override;
  void OnCollisionExit(const Collision& c) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Record(const std::string& call, const std::string& other);
};

}  // namespace tarn::test
