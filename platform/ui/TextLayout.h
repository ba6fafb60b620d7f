#pragma once
// TextLayout: where the glyphs of a string go inside a rectangle, in screen pixels (origin
// bottom-left). Lines break at '\n' and, where a rectangle has a width, before a word that
// would cross its right edge (a word longer than the width stays whole on its own line).
// The block of lines is placed by the alignment (each line aligned on its own); text that
// does not fit spills over the rectangle rather than being cut. Code points the atlas has
// no glyph for are skipped, as are bytes that are not UTF-8.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/FontAtlas.h"

namespace tarn {

struct PlacedGlyph {
  /// Pixels.
  Rect rect;
  /// In the atlas texture.
  Rect uv;
};

struct TextLayout {
  /// In reading order; glyphs without a picture (spaces) are left out.
  std::vector<PlacedGlyph> glyphs;
  /// How many lines the text took.
  int lines = 0;
  /// The widest line's advance, pixels.
  float width = 0.0f;
  /// From the first line's ascent to the last one's descent, pixels.
  float height = 0.0f;
};

/// The code points of UTF-8 `text`; malformed sequences, overlong forms and surrogates are
/// dropped.
std::u32string DecodeUtf8(std::string_view text);

/// Lays `text` out at `fontSize` pixels (the atlas's glyphs scaled from its pixel size)
/// in `box`. A size of 0 or less lays out nothing.
TextLayout LayOutText(const FontAtlas& atlas, std::string_view text, float fontSize,
                      const Rect& box, Alignment alignment);

}  // namespace tarn
