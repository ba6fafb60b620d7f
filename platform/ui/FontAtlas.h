#pragma once
// FontAtlas: one font baked at one pixel size: each glyph's box and advance, and where its
// picture lies in the atlas texture (white, coverage in alpha). Plain values, so text
// layout needs no font library and tests can make one by hand.

#include <unordered_map>

#include "platform/math/Rect.h"

namespace tarn {

class Texture;

struct FontGlyph {
  /// How far the pen moves after the glyph, pixels.
  float advance = 0.0f;
  /// The glyph's picture relative to the pen on the baseline, pixels, y up (empty for a
  /// space).
  Rect box;
  /// The same picture in the atlas texture (uv 0 to 1, origin bottom-left).
  Rect uv;
};

struct FontAtlas {
  /// The em size the glyphs were baked at, pixels (at least 1).
  int pixelSize = 1;
  /// Above the baseline (positive) and below it (negative), and the extra gap between
  /// lines, pixels.
  float ascent = 0.0f;
  float descent = 0.0f;
  float lineGap = 0.0f;
  /// By Unicode code point; a code point without an entry is not drawn.
  std::unordered_map<char32_t, FontGlyph> glyphs;
  /// The picture of the glyphs; null: none (layout works without it).
  const Texture* texture = nullptr;

  const FontGlyph* Find(char32_t c) const {
    const auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
  }
};

}  // namespace tarn
