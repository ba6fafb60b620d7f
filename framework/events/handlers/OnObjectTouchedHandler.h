#pragma once

#include "framework/events/BaseHandler.h"
#include "framework/events/PointerEvent.h"
#include "platform/input/IPointerClickHandler.h"

namespace tarn {

/// Raises onObjectTouched with the pointer-event data when its object is tapped or
/// clicked. Clicks reach the object only where a camera has a PhysicsRaycaster and the
/// object (not only its body) has a collider the ray can hit; see PointerRouter.
class OnObjectTouchedHandler final : public BaseHandler, public IPointerClickHandler {
  TARN_KIND(OnObjectTouchedHandler, BaseHandler)

 public:
  PointerEvent onObjectTouched;

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace tarn
