#pragma once
// Graphic: a UI element that is drawn (an Image or a Text). While enabled on an active
// object below a canvas it is drawn in its RectTransform's rectangle, and, as a ray-cast
// target, it takes the presses that land in that rectangle before the 3D world behind
// it does (see UiRaycaster).

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace tarn {

class Graphic : public Component {
  TARN_KIND(Graphic, Component)

 public:
  /// Tint (an image's colour, a text's colour), alpha included.
  Color color = Color::White();
  /// Takes presses in its rectangle, shielding what lies behind.
  bool raycastTarget = true;

  void SetColor(Color c) { color = c; }
  /// A toggle hides its check mark while off: neither drawn nor hit.
  bool Hidden() const { return hidden_; }
  void SetHidden(bool hidden) { hidden_ = hidden; }

 protected:
  Graphic() = default;

 private:
  bool hidden_ = false;
};

}  // namespace tarn
