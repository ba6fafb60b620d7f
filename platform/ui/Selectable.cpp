/*
 * Registers the shared interactable flag and gives derived controls one test of a pointer event,
 * which Slider and Toggle make before acting on it.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/KindBuilder.h"
#include "platform/input/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace tarn {

TARN_DEFINE_ABSTRACT_KIND(Selectable) {
  kind.Field("interactable", &Selectable::interactable)
      .Op<&Selectable::SetInteractable>("SetInteractable")
      .Requires<RectTransform>();
}

bool Selectable::Takes(const PointerEventData& data) const {
  return interactable && IsActiveAndEnabled() && data.button == PointerButton::Left;
}

}  // namespace tarn
