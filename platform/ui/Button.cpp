/*
 * Passes pointer clicks that the Selectable base accepts on to onClick, which is registered as an
 * authored field.
 */
#include "platform/ui/Button.h"

#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(Button) {
  kind.Menu("UI/Button").Header("Events").Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEventData& data) {
  if (Takes(data)) onClick.Invoke();
}

}  // namespace tarn
