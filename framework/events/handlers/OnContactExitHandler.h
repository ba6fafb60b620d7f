#pragma once

#include "framework/events/BaseHandler.h"
#include "framework/events/CollisionEvent.h"

namespace tarn {

/// OnContactExitHandler0
/// With triggerOnce, only the first occurrence in the component's life raises.
class OnContactExitHandler final : public BaseHandler {
  TARN_KIND(OnContactExitHandler, BaseHandler)

 public:
  bool triggerOnce = false;
  CollisionEvent onContactExit;

 protected:
  void OnCollisionExit(const Collision&) override;

 private:
  bool hasContactExit_ = false;
};

}  // namespace tarn
