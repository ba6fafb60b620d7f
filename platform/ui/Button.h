#pragma once
// Button: raises onClick when it is clicked (PointerRouter's click rule).

#include "platform/core/Event.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

namespace tarn {

class Button final : public Selectable, public IPointerClickHandler {
  TARN_KIND(Button, Selectable)

 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace tarn
