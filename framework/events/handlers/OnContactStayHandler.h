#pragma once

#include "framework/events/BaseHandler.h"
#include "framework/events/CollisionEvent.h"

namespace tarn {

/// OnContactStayHandler0
/// With triggerOnce, only the first occurrence in the component's life raises.
class OnContactStayHandler final : public BaseHandler {
  TARN_KIND(OnContactStayHandler, BaseHandler)

 public:
  bool triggerOnce = false;
  CollisionEvent onContactStay;

 protected:
  void OnCollisionStay(const Collision&) override;

 private:
  bool hasContactStay_ = false;
};

}  // namespace tarn
