#pragma once
// UiDrawList: what the UI draws in one frame, in screen pixels from the bottom-left
// corner, back to front (draw in order; later items cover earlier ones). Plain values
// only, so a renderer draws it without knowing the UI components.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/ImageFill.h"

namespace tarn {

struct UiDrawItem {
  enum class Type : uint8_t { Rect, Text };

  Type type = Type::Rect;
  /// Pixels; width and height are never negative.
  Rect rect;
  /// The tint, alpha included.
  Color color = Color::White();

  // Type::Rect
  /// A texture file under content/textures/ stretched over the rectangle; empty: plain.
  std::string texture;
  ImageFill fill;

  // Type::Text
  std::string text;
  /// Pixels (the authored size times the canvas scale and the element's scale).
  float fontSize = 0.0f;
  Alignment alignment = Alignment::UpperLeft;
};

struct UiDrawList {
  std::vector<UiDrawItem> items;
};

}  // namespace tarn
