#pragma once
// GuiStyle: how the immediate-mode GUI draws a label's text.

#include "platform/math/Color.h"

namespace tarn {

struct GuiStyle {
  /// The size of text drawn at the default size (boxes, labels with no size), pixels.
  static constexpr int kDefaultFontSize = 24;
  /// Pixels; 0 or less: the GUI's default size.
  int fontSize = 0;
  Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace tarn
