#pragma once

#include "framework/events/BaseHandler.h"
#include "framework/events/CollisionEvent.h"

namespace tarn {

/// OnContactEnterHandler0
/// With triggerOnce, only the first occurrence in the component's life raises.
class OnContactEnterHandler final : public BaseHandler {
  TARN_KIND(OnContactEnterHandler, BaseHandler)

 public:
  bool triggerOnce = false;
  CollisionEvent onContactEnter;

 protected:
  void OnCollisionEnter(const Collision&) override;

 private:
  bool hasContactEnter_ = false;
};

}  // namespace tarn
