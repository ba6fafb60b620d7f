/*
 * Holds an on/off state and mirrors it in the visibility of an optional graphic. The setters and
 * clicks go through Store, which ignores an unchanged state; SetIsOn raises the event only after
 * Store has finished.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/KindBuilder.h"
#include "platform/ui/UiTrace.h"

namespace tarn {

TARN_DEFINE_KIND(Toggle) {
  kind.Menu("UI/Toggle")
      .Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic_)
      .Header("Events")
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Op<&Toggle::SetIsOn>("SetIsOn")
      .Op<&Toggle::SetIsOnWithoutNotify>("SetIsOnWithoutNotify");
}

void Toggle::Awake() {
  // The authored state did not pass through Store, so the graphic is matched to it here.
  ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
  // A graphic let go while the toggle is off would otherwise stay hidden.
  if (Graphic* old = graphic_.Get(); old != nullptr && old != graphic) old->SetHidden(false);
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (Store(on)) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Store(on);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
  if (Takes(data)) SetIsOn(!isOn_);
}

bool Toggle::Store(bool on) {
  if (on == isOn_) return false;
  isOn_ = on;
  TraceUiChange(*this, "isOn", on);
  ShowGraphic();
  return true;
}

void Toggle::ShowGraphic() const {
  if (Graphic* g = graphic_.Get()) g->SetHidden(!isOn_);
}

}  // namespace tarn
