/*
 * Turns a UTF-8 string into glyph rectangles in stages: decode to code points, split at newlines,
 * wrap each piece by words, then place the lines in the box. Wrapping and placing use the same
 * scaled atlas advances, so the width a line was broken at is also the width it is aligned by.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace tarn {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    char32_t cp = b;
    char32_t least = 0;
    if (b < 0x80) {
      out.push_back(cp);
      ++i;
      continue;
    }
    if ((b & 0xE0) == 0xC0) {
      length = 2, cp = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      length = 3, cp = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      length = 4, cp = b & 0x07, least = 0x10000;
    } else {
      ++i;  // a stray continuation byte or one that starts nothing
      continue;
    }
    // Checked before the loop so that a sequence cut off by the end of the text is never read past
    // it.
    bool whole = i + length <= n;
    for (size_t k = 1; whole && k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      whole = (c & 0xC0) == 0x80;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!whole) {
      // Resynchronise on the next byte: it may start a good sequence.
      ++i;
      continue;
    }
    i += length;
    // The bytes are already consumed, so a complete but forbidden sequence is dropped whole: C0 80
    // decodes to 0, below the two-byte least of 0x80.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) continue;
    out.push_back(cp);
  }
  return out;
}

namespace {

struct Measure {
  const FontAtlas& atlas;
  float scale;

  float Advance(char32_t c) const {
    const FontGlyph* g = atlas.Find(c);
    // A missing glyph measures zero, matching the placing loop, which skips it without moving the
    // pen.
    return g != nullptr ? g->advance * scale : 0.0f;
  }
  float Width(std::u32string_view s) const {
    float w = 0.0f;
    for (char32_t c : s) w += Advance(c);
    return w;
  }
};

// Greedy: as many words on a line as fit in `width`; a line holds at least one word.
void BreakLine(const Measure& m, std::u32string_view line, float width,
               std::vector<std::u32string>& out) {
  if (!(width > 0.0f)) {
    out.emplace_back(line);
    return;
  }
  const float space = m.Advance(U' ');
  std::u32string current;
  float currentWidth = 0.0f;
  // A flag rather than a test for an empty current: a leading space makes the first word empty,
  // and that space must still be kept.
  bool first = true;
  size_t start = 0;
  // The <= lets an empty line through once, so it still yields one empty output line.
  while (start <= line.size()) {
    const size_t end = std::min(line.find(U' ', start), line.size());
    const std::u32string_view word = line.substr(start, end - start);
    const float w = m.Width(word);
    if (first) {
      current = word;
      currentWidth = w;
      first = false;
    } else if (currentWidth + space + w > width) {
      // The space at the break is dropped. Words 40 and 50 wide with a space of 10 share a line at
      // width 100, but break at 99.
      out.push_back(std::move(current));
      current = word;
      currentWidth = w;
    } else {
      current += U' ';
      current += word;
      currentWidth += space + w;
    }
    start = end + 1;
  }
  out.push_back(std::move(current));
}

}  // namespace

TextLayout LayOutText(const FontAtlas& atlas, std::string_view text, float fontSize,
                      const Rect& box, Alignment alignment) {
  TextLayout layout;
  if (!(fontSize > 0.0f) || !std::isfinite(fontSize) || text.empty()) return layout;
  // The max keeps an atlas pixel size of 0 from causing a division by zero.
  const Measure m{atlas, fontSize / static_cast<float>(std::max(atlas.pixelSize, 1))};
  const std::u32string all = DecodeUtf8(text);

  std::vector<std::u32string> lines;
  size_t start = 0;
  // As in BreakLine, <= gives a trailing newline its own empty line. It also ensures that lines is
  // not empty, which lines.size() - 1 below relies on.
  while (start <= all.size()) {
    const size_t end = std::min(all.find(U'\n', start), all.size());
    std::u32string hard = all.substr(start, end - start);
    // Lets "\r\n" break a line just as '\n' does.
    std::erase(hard, U'\r');
    BreakLine(m, hard, box.width, lines);
    start = end + 1;
  }

  const float ascent = atlas.ascent * m.scale;
  const float descent = atlas.descent * m.scale;
  const float lineHeight = (atlas.ascent - atlas.descent + atlas.lineGap) * m.scale;
  layout.lines = static_cast<int>(lines.size());
  // Descent is subtracted, so it is negative below the baseline, and no gap follows the last line.
  // Ascent 8, descent -2 and gap 1 give two lines a height of 10 + 11 = 21.
  layout.height = ascent - descent + static_cast<float>(lines.size() - 1) * lineHeight;
  const Vector2 f = AlignmentFractions(alignment);
  const float bottom = box.y + f.y * (box.height - layout.height);
  // Whole pixels for the baseline and each pen position keep glyphs baked at the drawn
  // size sharp.
  const float firstBaseline = bottom + layout.height - ascent;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::u32string& line = lines[i];
    const float width = m.Width(line);
    layout.width = std::max(layout.width, width);
    // Each baseline is rounded from the exact first one, so rounding errors do not add up down the
    // block.
    const float baseline = std::round(firstBaseline - static_cast<float>(i) * lineHeight);
    float pen = box.x + f.x * (box.width - width);
    for (char32_t c : line) {
      const FontGlyph* g = atlas.Find(c);
      if (g == nullptr) continue;
      if (g->box.width > 0.0f && g->box.height > 0.0f)
        layout.glyphs.push_back(
            {{std::round(pen) + g->box.x * m.scale, baseline + g->box.y * m.scale,
              g->box.width * m.scale, g->box.height * m.scale},
             g->uv});
      // The pen keeps its fraction; only the drawn position is rounded, so spacing does not drift
      // along the line.
      pen += g->advance * m.scale;
    }
  }
  return layout;
}

}  // namespace tarn
