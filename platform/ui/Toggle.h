#pragma once
// Toggle: an on/off switch that flips when clicked. Each change of its state raises
// onValueChanged with the new state and is a trace record
// {"kind": "ui", "object": PATH, "isOn": STATE}. SetIsOnWithoutNotify changes the state
// without raising the event (still traced: the trace shows every change). Its `graphic`
// (the check mark) is drawn only while it is on.

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace tarn {

class Toggle final : public Selectable, public IPointerClickHandler {
  TARN_KIND(Toggle, Selectable)

 public:
  Event<bool> onValueChanged;

  /// Shown while on; may be unset. A graphic set aside is shown again.
  Graphic* GetGraphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);

  bool IsOn() const { return isOn_; }
  /// Raises onValueChanged when the state changes; writing the same state does nothing.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  /// Stores a changed state, traces it and shows the graphic; false when unchanged.
  bool Store(bool on);
  void ShowGraphic() const;

  Handle<Graphic> graphic_;
  bool isOn_ = false;
};

}  // namespace tarn
