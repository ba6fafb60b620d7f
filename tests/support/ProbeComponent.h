#pragma once
// ProbeComponent: a test component that writes every lifecycle call and operation it
// receives into the engine's test Journal as "label.Call" (label: the `label` field,
// else the object's name).

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace tarn::test {

class ProbeComponent : public Component {
  TARN_KIND(ProbeComponent, Component)

 public:
  // Authored fields.
  std::string label;
  int value = 0;
  float speed = 0.0f;
  Handle<GameObject> ref;
  Handle<ProbeComponent> peer;
  Event<int> onValue;
  Event<> onPing;

  // Run-time state, not authored: copies start fresh.
  int updates = 0;
  bool throwInUpdate = false;

  // Operations wiring may call.
  void Take(int v);
  void TakeText(const std::string& text);
  void Ping();
  /// Throws std::runtime_error("Fail called").
  void Fail();

  std::string Label() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Record(const std::string& call);
};

}  // namespace tarn::test
