/*
 * Appends each call to the item list in call order; boxes get a default style, labels the
 * caller's.
 */
#include "platform/ui/Gui.h"

#include <utility>

namespace tarn {

void Gui::Box(const Rect& rect, std::string text) {
  items_.push_back({GuiItem::Type::Box, rect, std::move(text), {}});
}

void Gui::Label(const Rect& rect, std::string text, const GuiStyle& style) {
  items_.push_back({GuiItem::Type::Label, rect, std::move(text), style});
}

}  // namespace tarn
