/*
 * Loads a TrueType file with stb_truetype and rasterises its glyphs into a texture picture with
 * matching metrics. Load keeps the file's bytes beside the parsed info, and Bake reads both
 * without changing them, so one font can be baked at several sizes. Bake packs the glyphs into a
 * one-byte coverage map, growing it until they fit, then converts the packer's top-down layout to
 * the bottom-up one of FontAtlas. When packing fails, the returned Baked is empty, with width and
 * height 0.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace tarn {

struct Font::Impl {
  // The parsed info points into these bytes rather than copying them, so they must stay unchanged
  // for as long as it is used.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the font '" + path + "'";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
  if (impl->bytes.size() < 12 || offset < 0 ||
      stbtt_InitFont(&impl->info, impl->bytes.data(), offset) == 0) {
    error = "'" + path + "' is not a TrueType font";
    return nullptr;
  }
  // Plain new, because make_unique cannot reach the private constructor.
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font::Baked Font::Bake(int pixelSize) const {
  const int size = std::clamp(pixelSize, 1, kMaxBakedSize);
  const stbtt_fontinfo& info = impl_->info;
  struct Span {
    int first;
    int count;
  };
  // First code point and count: 32 to 126 and 160 to 255, leaving out the control codes between.
  constexpr std::array<Span, 2> kSpans{{{32, 95}, {160, 96}}};
  std::array<std::vector<stbtt_packedchar>, kSpans.size()> chars;
  std::array<stbtt_pack_range, kSpans.size()> ranges{};
  for (size_t i = 0; i < kSpans.size(); ++i) {
    chars[i].resize(static_cast<size_t>(kSpans[i].count));
    // STBTT_POINT_SIZE makes the size mean the em square; a bare number would mean ascent to
    // descent. The metrics scale below must use the same measure.
    ranges[i].font_size = STBTT_POINT_SIZE(static_cast<float>(size));
    ranges[i].first_unicode_codepoint_in_range = kSpans[i].first;
    ranges[i].num_chars = kSpans[i].count;
    ranges[i].chardata_for_range = chars[i].data();
  }

  Baked baked;
  std::vector<unsigned char> coverage;
  // About 191 glyphs of up to an em square each: start near that area and grow until all fit.
  int width = 128;
  int height = 128;
  // At size 24 the target is 191 * 26 * 26 / 2 = 64558 pixels, so 128x128 grows to 256x128, then
  // to 256x256 = 65536. The shorter side doubles, width first on a tie.
  while (width * height < 191 * (size + 2) * (size + 2) / 2)
    (width <= height ? width : height) *= 2;
  for (;;) {
    coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    stbtt_pack_context pack{};
    // Stride 0 means tightly packed rows, which the copy at the end relies on; the padding of 1
    // pixel keeps neighbouring glyphs apart.
    if (stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr) == 0) return baked;
    stbtt_PackSetSkipMissingCodepoints(&pack, 1);
    const int packed = stbtt_PackFontRanges(&pack, impl_->bytes.data(), 0, ranges.data(),
                                            static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    if (packed != 0) break;
    if (width >= 4096 && height >= 4096) return baked;
    (width <= height ? width : height) *= 2;
  }

  const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  FontAtlas& atlas = baked.atlas;
  atlas.pixelSize = size;
  atlas.ascent = static_cast<float>(ascent) * scale;
  atlas.descent = static_cast<float>(descent) * scale;
  atlas.lineGap = static_cast<float>(gap) * scale;
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  for (size_t r = 0; r < kSpans.size(); ++r) {
    for (int i = 0; i < kSpans[r].count; ++i) {
      const int cp = kSpans[r].first + i;
      // A code point without a glyph gets no entry, so FontAtlas::Find returns null for it.
      if (cp != ' ' && stbtt_FindGlyphIndex(&info, cp) == 0) continue;
      const stbtt_packedchar& c = chars[r][static_cast<size_t>(i)];
      FontGlyph g;
      g.advance = c.xadvance;
      // The packer's boxes are y down from the top row; ours y up from the bottom one.
      g.box = {c.xoff, -c.yoff2, c.xoff2 - c.xoff, c.yoff2 - c.yoff};
      // The box's bottom edge is y1 in the packer's rows: with h 256, y0 10 and y1 30, v starts at
      // 1 - 30/256 and spans 20/256.
      g.uv = {static_cast<float>(c.x0) / w, 1.0f - static_cast<float>(c.y1) / h,
              static_cast<float>(c.x1 - c.x0) / w, static_cast<float>(c.y1 - c.y0) / h};
      atlas.glyphs.emplace(static_cast<char32_t>(cp), g);
    }
  }
  baked.width = width;
  baked.height = height;
  baked.rgba.assign(coverage.size() * 4, 255);
  // Flips the rows: at height 256, output row 0 comes from packer row 255. Only alpha is written,
  // as the fill already made the colour white.
  for (int y = 0; y < height; ++y) {
    const size_t from = static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
    const size_t to = static_cast<size_t>(y) * static_cast<size_t>(width);
    for (size_t x = 0; x < static_cast<size_t>(width); ++x)
      baked.rgba[(to + x) * 4 + 3] = coverage[from + x];
  }
  return baked;
}

}  // namespace tarn
