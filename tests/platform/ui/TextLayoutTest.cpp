#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarn::test {
namespace {

// Every glyph a 10 x 8 box on the baseline advancing 10 pixels; lines 12 apart (ascent 8,
// descent -2, gap 2). No glyph for U+4E2D.
FontAtlas MonoAtlas() {
  FontAtlas a;
  a.pixelSize = 10;
  a.ascent = 8;
  a.descent = -2;
  a.lineGap = 2;
  auto add = [&a](char32_t c, bool picture) {
    a.glyphs[c] = {10.0f, picture ? Rect{0, 0, 10, 8} : Rect{}, {0, 0, 0.1f, 0.1f}};
  };
  for (char32_t c = U'a'; c <= U'z'; ++c) add(c, true);
  for (char32_t c = U'0'; c <= U'9'; ++c) add(c, true);
  add(U'\u00E9', true);  // é
  add(U' ', false);
  return a;
}

struct Bounds {
  float left, bottom, right, top;
};
Bounds BoundsOf(const TextLayout& t) {
  Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const PlacedGlyph& g : t.glyphs) {
    b.left = std::min(b.left, g.rect.x);
    b.bottom = std::min(b.bottom, g.rect.y);
    b.right = std::max(b.right, g.rect.x + g.rect.width);
    b.top = std::max(b.top, g.rect.y + g.rect.height);
  }
  return b;
}

TEST(Utf8Test, DecodesAsciiLatin1AndLongerFormsAndDropsWhatIsMalformed) {
  struct Case {
    const char* bytes;
    std::u32string want;
  };
  const Case cases[] = {
      {"abc", U"abc"},
      {"caf\xC3\xA9", U"caf\u00E9"},
      {"\xC3\x9F\xC3\xBF", U"\u00DF\u00FF"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x98\x80!", U"\U0001F600!"},
      {"a\xFF"
       "b",
       U"ab"},  // a byte that starts nothing
      {"a\x80"
       "b",
       U"ab"},          // a stray continuation
      {"a\xC3", U"a"},  // cut short at the end
      {"\xC3"
       "a",
       U"a"},                       // cut short by a plain byte, which is kept
      {"\xC0\x80x", U"x"},          // overlong
      {"\xED\xA0\x80y", U"y"},      // a surrogate
      {"\xF4\x90\x80\x80z", U"z"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.want) << c.bytes;
}

TEST(TextLayoutTest, WidthGrowsWithTheTextAndTheSizeAndUnknownGlyphsAreSkipped) {
  const FontAtlas atlas = MonoAtlas();
  const Rect box{0, 0, 0, 0};  // no width: no wrapping
  EXPECT_FLOAT_EQ(LayOutText(atlas, "ab", 10, box, Alignment::LowerLeft).width, 20);
  EXPECT_FLOAT_EQ(LayOutText(atlas, "abc", 10, box, Alignment::LowerLeft).width, 30);
  const TextLayout doubled = LayOutText(atlas, "abc", 20, box, Alignment::LowerLeft);
  EXPECT_FLOAT_EQ(doubled.width, 60);
  EXPECT_FLOAT_EQ(doubled.glyphs[1].rect.x - doubled.glyphs[0].rect.x, 20);
  EXPECT_FLOAT_EQ(doubled.glyphs[0].rect.height, 16);

  // The space advances but has no picture; U+4E2D has no glyph and takes no room.
  const TextLayout mixed =
      LayOutText(atlas, "a \xE4\xB8\xAD\xC3\xA9", 10, box, Alignment::LowerLeft);
  ASSERT_EQ(mixed.glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(mixed.width, 30);
  EXPECT_FLOAT_EQ(mixed.glyphs[1].rect.x, 20);

  EXPECT_TRUE(LayOutText(atlas, "abc", 0, box, Alignment::LowerLeft).glyphs.empty());
  EXPECT_EQ(LayOutText(atlas, "", 10, box, Alignment::LowerLeft).lines, 0);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
  const FontAtlas atlas = MonoAtlas();
  // 30 x 10 of text (8 above the baseline, 2 below) in a 100 x 50 box at (200, 100).
  const Rect box{200, 100, 100, 50};
  struct Case {
    Alignment alignment;
    float left;
    float baseline;
  };
  const Case cases[] = {
      {Alignment::UpperLeft, 200, 142},    {Alignment::UpperCenter, 235, 142},
      {Alignment::UpperRight, 270, 142},   {Alignment::MiddleLeft, 200, 122},
      {Alignment::MiddleCenter, 235, 122}, {Alignment::MiddleRight, 270, 122},
      {Alignment::LowerLeft, 200, 102},    {Alignment::LowerCenter, 235, 102},
      {Alignment::LowerRight, 270, 102},
  };
  for (const Case& c : cases) {
    const TextLayout t = LayOutText(atlas, "abc", 10, box, c.alignment);
    const Bounds b = BoundsOf(t);
    EXPECT_FLOAT_EQ(b.left, c.left) << static_cast<int>(c.alignment);
    EXPECT_FLOAT_EQ(b.right, c.left + 30) << static_cast<int>(c.alignment);
    EXPECT_FLOAT_EQ(b.bottom, c.baseline) << static_cast<int>(c.alignment);
    EXPECT_FLOAT_EQ(t.height, 10);
  }
}

TEST(TextLayoutTest, LinesBreakAtNewlinesAndBeforeWordsThatWouldCrossTheRightEdge) {
  const FontAtlas atlas = MonoAtlas();
  struct Case {
    const char* text;
    float boxWidth;
    int lines;
    float width;
  };
  const Case cases[] = {
      {"ab cd ef", 0, 1, 80},    // no width: one line
      {"ab cd ef", 80, 1, 80},   // exactly fits
      {"ab cd ef", 55, 2, 50},   // "ab cd" / "ef"
      {"ab cd ef", 45, 3, 20},   // a word a line
      {"abcdefgh", 30, 1, 80},   // a long word stays whole
      {"ab\ncd", 0, 2, 20},      // a hard break
      {"ab\r\ncd\n", 0, 3, 20},  // CR dropped; the empty last line counts
  };
  for (const Case& c : cases) {
    const TextLayout t =
        LayOutText(atlas, c.text, 10, {0, 0, c.boxWidth, 100}, Alignment::UpperLeft);
    EXPECT_EQ(t.lines, c.lines) << c.text << " in " << c.boxWidth;
    EXPECT_FLOAT_EQ(t.width, c.width) << c.text << " in " << c.boxWidth;
  }

  // Each line below the one before by ascent - descent + gap; centred lines each centred.
  const TextLayout t = LayOutText(atlas, "abcd\nef", 10, {0, 0, 100, 100}, Alignment::UpperCenter);
  ASSERT_EQ(t.glyphs.size(), 6u);
  EXPECT_FLOAT_EQ(t.glyphs[0].rect.y - t.glyphs[4].rect.y, 12);
  EXPECT_FLOAT_EQ(t.glyphs[0].rect.x, 30);
  EXPECT_FLOAT_EQ(t.glyphs[4].rect.x, 40);
  EXPECT_FLOAT_EQ(t.height, 22);
}

}  // namespace
}  // namespace tarn::test
