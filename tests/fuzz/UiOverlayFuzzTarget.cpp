// Fuzz target "ui_overlay": the input's first 12 bytes choose a rectangle, a fill (method,
// origin, amount, direction) and an alignment; the rest is a label's text. The text's code
// points must be valid and encode back to a text that decodes the same; the overlay must
// hold whole triangles in consistent batches, a filled image's triangles must stay inside
// its rectangle and cover no more than it, and every glyph must be finite.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ui/TextLayout.h"
#include "platform/ui/UiOverlay.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "ui_overlay target: %s\n", what);
  std::abort();
}

// Turns code points back into UTF-8: the lead byte carries the highest bits and each following
// byte six more. U+20AC lies between 0x800 and 0xFFFF, so it takes three bytes, E2 82 AC.
// Surrogates and values past 0x10FFFF are not checked here; the caller rejects them first.
std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Printable ASCII and Latin-1 of varied widths, as a baked font has.
tarn::FontAtlas Atlas() {
  tarn::FontAtlas a;
  a.pixelSize = 16;
  a.ascent = 12;
  a.descent = -4;
  a.lineGap = 1;
  for (char32_t c = 32; c < 256; ++c) {
    // Leaves out 127 to 159, the control codes, so a label can also contain characters that the
    // atlas lacks.
    if (c >= 127 && c < 160) continue;
    // Widths run from 4 to 12: 'A' is 65, and 65 % 9 is 2, so it is 6 wide.
    const auto w = static_cast<float>(4 + c % 9);
    a.glyphs[c] = {w + 1, c == ' ' ? tarn::Rect{} : tarn::Rect{0, -2, w, 12}, {0, 0, 0.1f, 0.1f}};
  }
  return a;
}

// Adds half the absolute cross product of two edges per triangle, so winding does not matter and
// overlapping triangles count twice. (0,0), (4,0), (0,2) gives 4 * 2 / 2 = 4.
float Area(const tarn::RenderFrame& f) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < f.overlayVertices.size(); i += 3) {
    const tarn::Vector2 a = f.overlayVertices[i].position;
    const tarn::Vector2 b = f.overlayVertices[i + 1].position;
    const tarn::Vector2 c = f.overlayVertices[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes 0 to 11 are read without further checks below.
  if (size < 12) return 0;
  const std::string_view text = tarn::fuzz::AsText(data + 12, size - 12);

  const std::u32string points = tarn::DecodeUtf8(text);
  if (points.size() > text.size()) Fail("more code points than bytes");
  for (char32_t c : points)
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) Fail("an invalid code point");
  // Compares code points and not bytes, since malformed input need not encode back to its own
  // bytes.
  if (tarn::DecodeUtf8(Encode(points)) != points) Fail("decoding what was decoded differs");

  tarn::UiDrawItem image;
  // Positions reach 1020 and sizes 510. None is negative, which the slack below relies on, and a
  // size may be 0.
  image.rect = {static_cast<float>(data[0]) * 4, static_cast<float>(data[1]) * 4,
                static_cast<float>(data[2]) * 2, static_cast<float>(data[3]) * 2};
  image.fill.type = (data[4] & 1) != 0 ? tarn::ImageType::Filled : tarn::ImageType::Simple;
  image.fill.method = static_cast<tarn::FillMethod>(data[5] % 3);
  // The signed cast lets origins outside the usual range through: byte 255 becomes -1. The method,
  // by contrast, is held to 0 to 2.
  image.fill.origin = static_cast<int8_t>(data[6]);
  image.fill.amount = static_cast<float>(data[7]) / 200.0f;  // a little past 1 too
  image.fill.clockwise = (data[4] & 2) != 0;
  tarn::RenderFrame filled;
  tarn::AppendUiOverlay({{image}}, {}, filled);
  const tarn::Rect& r = image.rect;
  // Grows with the coordinates, as float rounding does: x = y = 100 and width = height = 50 allow
  // 0.301.
  const float slack = 1e-3f * (1.0f + r.x + r.y + r.width + r.height);
  for (const tarn::OverlayVertex& v : filled.overlayVertices)
    if (!(v.position.x >= r.x - slack && v.position.x <= r.x + r.width + slack &&
          v.position.y >= r.y - slack && v.position.y <= r.y + r.height + slack))
      Fail("a fill outside its rectangle");
  // Catches triangles that overlap each other, which the bounds test above cannot see.
  if (Area(filled) > r.width * r.height * 1.001f + slack) Fail("a fill larger than its rectangle");

  const tarn::FontAtlas atlas = Atlas();
  tarn::UiDrawItem label;
  label.type = tarn::UiDrawItem::Type::Text;
  label.rect = {static_cast<float>(data[8]), static_cast<float>(data[9]),
                static_cast<float>(data[10]) * 3, static_cast<float>(data[11])};
  label.text = std::string(text);
  // Bytes 8 and 9 serve twice: 130 in byte 8 gives x = 130 and a font size of 4 + 130 % 60 = 14.
  label.fontSize = 4.0f + static_cast<float>(data[8] % 60);
  label.alignment = static_cast<tarn::Alignment>(data[9] % 9);
  tarn::UiOverlaySources sources;
  // Hands out the same atlas for every requested size. It is captured by reference, so it must
  // outlive the call below.
  sources.font = [&atlas](float) { return &atlas; };
  tarn::RenderFrame frame;
  tarn::AppendUiOverlay({{image, label}}, sources, frame);
  // Where the next batch must start. Batches of 6 and 12 vertices must start at 0 and 6 and make
  // 18 in total, which rules out gaps, overlaps and split triangles.
  size_t next = 0;
  for (const tarn::OverlayBatch& b : frame.overlayBatches) {
    if (b.first != next || b.count % 3 != 0) Fail("batches out of step with the vertices");
    next += b.count;
  }
  if (next != frame.overlayVertices.size()) Fail("vertices outside every batch");
  for (const tarn::OverlayVertex& v : frame.overlayVertices)
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) Fail("a vertex not finite");

  // Lays out the same label directly, to check counts and sizes that the vertices do not show.
  const tarn::TextLayout layout =
      tarn::LayOutText(atlas, text, label.fontSize, label.rect, label.alignment);
  if (layout.glyphs.size() > points.size()) Fail("more glyphs than code points");
  if (!text.empty() && layout.lines < 1) Fail("a text without lines");
  if (!(layout.width >= 0.0f) || !std::isfinite(layout.height)) Fail("a layout's size");
  return 0;
}
