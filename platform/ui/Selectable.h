#pragma once
// Selectable: a UI control the pointer works (Button, Toggle, Slider). It reacts to the
// left mouse button and to fingers, only while `interactable`; presses on its object or
// on any object below it that the UI ray cast finds (its background, its check mark)
// reach it. A control with nothing to hit has no area of its own: give it, or a child, an
// Image.

#include "platform/scene/Component.h"

namespace tarn {

struct PointerEventData;

class Selectable : public Component {
  TARN_KIND(Selectable, Component)

 public:
  bool interactable = true;

  void SetInteractable(bool on) { interactable = on; }

 protected:
  Selectable() = default;
  /// Enabled, interactable, and the pointer is a finger or the left mouse button.
  bool Takes(const PointerEventData& data) const;
};

}  // namespace tarn
