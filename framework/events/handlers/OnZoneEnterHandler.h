#pragma once

#include "framework/events/BaseHandler.h"
#include "framework/events/ColliderEvent.h"

namespace tarn {

/// OnZoneEnterHandler0
/// With triggerOnce, only the first occurrence in the component's life raises.
class OnZoneEnterHandler final : public BaseHandler {
  TARN_KIND(OnZoneEnterHandler, BaseHandler)

 public:
  bool triggerOnce = false;
  ColliderEvent onZoneEnter;

 protected:
  void OnTriggerEnter(Collider&) override;

 private:
  bool hasZoneEnter_ = false;
};

}  // namespace tarn
