#pragma once
// GuiStyle: how the immediate-mode GUI draws a label's text.

#include "platform/math/Color.h"

namespace tarn {

struct GuiStyle {
  /// Pixels; 0 or less: the GUI's default size.
  int fontSize = 0;
  Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace tarn
