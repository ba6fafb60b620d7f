/*
 * Walks the draw list from front to back and turns its items into vertices of the frame, so list
 * order is paint order. AppendUiOverlay picks the path by item type: AppendText lays glyphs out
 * against an atlas, AppendRect cuts a rectangle or passes it to RadialFill. Both write through one
 * Emitter, which must be told the texture before it is given triangles. Items that yield nothing
 * return before that point, so they leave no empty batch behind.
 */
#include "platform/ui/UiOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/ui/TextLayout.h"

namespace tarn {

namespace {

class Emitter {
 public:
  explicit Emitter(RenderFrame& frame) : frame_(frame) {}

  // Opens a batch unless the last one can be extended: it must have the same texture and end
  // exactly where the vertices end. The second test keeps a batch contiguous if vertices were
  // added to the frame outside it. Triangle relies on a batch being there, so call this first.
  void Use(const Texture* texture) {
    if (frame_.overlayBatches.empty() || frame_.overlayBatches.back().texture != texture ||
        frame_.overlayBatches.back().first + frame_.overlayBatches.back().count !=
            frame_.overlayVertices.size())
      frame_.overlayBatches.push_back({texture, frame_.overlayVertices.size(), 0});
  }

  void Triangle(const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c) {
    frame_.overlayVertices.insert(frame_.overlayVertices.end(), {a, b, c});
    frame_.overlayBatches.back().count += 3;
  }

  // Splits along the diagonal from bottom left to top right. The v coordinate grows with y, so
  // uv.y belongs to the lower edge.
  void Quad(const Rect& r, const Rect& uv, Color color) {
    const OverlayVertex bl{{r.x, r.y}, {uv.x, uv.y}, color};
    const OverlayVertex br{{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, color};
    const OverlayVertex tl{{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, color};
    const OverlayVertex tr{
        {r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, color};
    Triangle(bl, br, tr);
    Triangle(bl, tr, tl);
  }

 private:
  RenderFrame& frame_;
};

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;

// Where the ray from the centre at `angle` (radians, counter-clockwise from +x) leaves `r`.
Vector2 Boundary(const Rect& r, float angle) {
  // Takes the nearer of the distances to the vertical and the horizontal edge. With half sizes 50
  // and 20 at 45 degrees these are about 70.7 and 28.3, so the ray leaves through the top at
  // offset (20, 20). A direction near zero is skipped to avoid dividing by it.
  const float hw = r.width * 0.5f;
  const float hh = r.height * 0.5f;
  const float dx = std::cos(angle);
  const float dy = std::sin(angle);
  float t = std::numeric_limits<float>::infinity();
  if (std::abs(dx) > 1e-6f) t = std::min(t, hw / std::abs(dx));
  if (std::abs(dy) > 1e-6f) t = std::min(t, hh / std::abs(dy));
  return {r.x + hw + dx * t, r.y + hh + dy * t};
}

void RadialFill(Emitter& out, const Rect& r, const ImageFill& fill, Color color) {
  // Origins 0 bottom, 1 right, 2 top, 3 left; clockwise turns the angle down.
  constexpr std::array<float, 4> kStart{-0.25f, 0.0f, 0.25f, 0.5f};
  // The double modulo keeps the index in 0 to 3 for negative origins too: -1 becomes 3.
  const float start = kStart[static_cast<size_t>(((fill.origin % 4) + 4) % 4)] * kTurn;
  const float sweep = std::clamp(fill.amount, 0.0f, 1.0f) * kTurn;
  const float sign = fill.clockwise ? -1.0f : 1.0f;
  // The sweep's own ends and every corner inside it, so the fan follows the rectangle.
  std::vector<float> steps{0.0f, sweep};
  for (const float corner : {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                             std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)}) {
    // Angle from the start to the corner in the sweep's direction, wrapped into one turn. On a
    // square with origin 0, counter-clockwise and amount 0.25, the start is -90 degrees and the
    // sweep 90; the corner at -45 lies 45 along and is kept, the one at 45 lies 135 along and is
    // not. The fan then has two triangles.
    float along = std::fmod(sign * (corner - start), kTurn);
    if (along < 0.0f) along += kTurn;
    if (along > 0.0f && along < sweep) steps.push_back(along);
  }
  std::sort(steps.begin(), steps.end());
  auto vertex = [&](Vector2 p) {
    const Vector2 uv{r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f,
                     r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f};
    return OverlayVertex{p, uv, color};
  };
  const OverlayVertex centre = vertex({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    const OverlayVertex a = vertex(Boundary(r, start + sign * steps[i]));
    const OverlayVertex b = vertex(Boundary(r, start + sign * steps[i + 1]));
    out.Triangle(centre, a, b);
  }
}

void AppendRect(Emitter& out, const UiDrawItem& item, const Texture* texture) {
  const Rect& r = item.rect;
  const ImageFill& fill = item.fill;
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (fill.type == ImageType::Filled && amount <= 0.0f) return;
  out.Use(texture);
  if (fill.type != ImageType::Filled || amount >= 1.0f) {
    out.Quad(r, {0.0f, 0.0f, 1.0f, 1.0f}, item.color);
    return;
  }
  // An odd origin fills from the right or top edge. At amount 0.25 a rectangle at x 10 of width
  // 200 then becomes x 160, width 50, with u from 0.75 to 1, so the picture is cut and not
  // squeezed.
  const bool fromFar = ((fill.origin % 2) + 2) % 2 == 1;
  switch (fill.method) {
    case FillMethod::Horizontal: {
      const float w = r.width * amount;
      const float u = fromFar ? 1.0f - amount : 0.0f;
      out.Quad({fromFar ? r.x + r.width - w : r.x, r.y, w, r.height}, {u, 0.0f, amount, 1.0f},
               item.color);
      break;
    }
    case FillMethod::Vertical: {
      const float h = r.height * amount;
      const float v = fromFar ? 1.0f - amount : 0.0f;
      out.Quad({r.x, fromFar ? r.y + r.height - h : r.y, r.width, h}, {0.0f, v, 1.0f, amount},
               item.color);
      break;
    }
    case FillMethod::Radial360:
      RadialFill(out, r, fill, item.color);
      break;
  }
}

void AppendText(Emitter& out, const UiDrawItem& item, const UiOverlaySources& sources) {
  // The negated comparison also turns away a NaN size. An unset font source must be caught here,
  // as calling an empty std::function throws.
  if (item.text.empty() || !(item.fontSize > 0.0f) || !sources.font) return;
  const FontAtlas* atlas = sources.font(item.fontSize);
  if (atlas == nullptr) return;
  // A size within half a pixel of the atlas's is drawn at it: glyphs one texel a pixel stay
  // sharp, where a scale of 10.7 / 11 would blur every edge.
  const auto baked = static_cast<float>(atlas->pixelSize);
  const float size = std::abs(item.fontSize - baked) <= 0.5f ? baked : item.fontSize;
  const TextLayout layout = LayOutText(*atlas, item.text, size, item.rect, item.alignment);
  if (layout.glyphs.empty()) return;
  out.Use(atlas->texture);
  for (const PlacedGlyph& g : layout.glyphs) out.Quad(g.rect, g.uv, item.color);
}

}  // namespace

void AppendUiOverlay(const UiDrawList& list, const UiOverlaySources& sources, RenderFrame& frame) {
  Emitter out(frame);
  for (const UiDrawItem& item : list.items) {
    if (item.type == UiDrawItem::Type::Text) {
      AppendText(out, item, sources);
      continue;
    }
    const Texture* texture =
        item.texture.empty() || !sources.texture ? nullptr : sources.texture(item.texture);
    AppendRect(out, item, texture);
  }
}

}  // namespace tarn
