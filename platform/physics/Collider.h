#pragma once
// Collider: the base of the shapes a scene object collides with. A trigger collider
// reports zone entries instead of contacts. The shapes come with the physics layer.

#include "platform/scene/Component.h"

namespace tarn {

class Collider : public Component {
  TARN_KIND(Collider, Component)

 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) { isTrigger_ = trigger; }

 protected:
  Collider() = default;

 private:
  bool isTrigger_ = false;
};

}  // namespace tarn
