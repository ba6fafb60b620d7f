#pragma once
// HookComponent: a test component that runs the code a test gives it inside its
// lifecycle calls, to reproduce what a game component may do from them (move, create
// or destroy objects while a destruction is under way).

#include <functional>

#include "platform/scene/Component.h"

namespace tarn::test {

class HookComponent : public Component {
  TARN_KIND(HookComponent, Component)

 public:
  using Hook = std::function<void(HookComponent&)>;
  Hook awake;
  Hook onEnable;
  Hook start;
  Hook update;
  Hook onDisable;
  Hook onDestroy;

 protected:
  void Awake() override { Run(awake); }
  void OnEnable() override { Run(onEnable); }
  void Start() override { Run(start); }
  void Update() override { Run(update); }
  void OnDisable() override { Run(onDisable); }
  void OnDestroy() override { Run(onDestroy); }

 private:
  void Run(const Hook& hook) {
    if (hook) hook(*this);
  }
};

}  // namespace tarn::test
