#pragma once
// Gui: what the components drawing in one immediate-mode GUI pass call. Rectangles are in
// screen pixels with the origin at the top-left corner and y growing downwards, the usual
// form of a GUI laid out from the corner it is read from (unlike the Screen and the UI
// canvas, whose origin is bottom-left). The calls are recorded in order; a backend (the
// window's) draws the list after the pass, later items over earlier ones.

#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/ui/GuiStyle.h"

namespace tarn {

struct GuiItem {
  enum class Type { Box, Label };
  Type type = Type::Label;
  Rect rect;
  std::string text;
  GuiStyle style;
};

class Gui {
 public:
  /// A box of the default look, with `text` centred in it.
  void Box(const Rect& rect, std::string text);
  /// `text` at the top-left of `rect` in `style`, clipped to the rectangle.
  void Label(const Rect& rect, std::string text, const GuiStyle& style = {});

  const std::vector<GuiItem>& Items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<GuiItem> items_;
};

}  // namespace tarn
