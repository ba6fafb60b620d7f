#pragma once
// UiOverlay: turns a UiDrawList into a RenderFrame's overlay triangles, in the list's
// order, merging neighbours that share a texture into one batch. Rectangles are two
// triangles; horizontal and vertical fills cut the rectangle (and its texture) at the
// amount; a radial fill is a fan around the rectangle's centre sweeping the amount of a
// full turn from its origin; a fill of 0 draws nothing. Texts are one textured rectangle
// per glyph (TextLayout), at the atlas's own size when the text's is within half a pixel
// of it. Pure CPU work: where textures and font atlases come from is the caller's.

#include <functional>
#include <string>

#include "platform/render/RenderFrame.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiDrawList.h"

namespace tarn {

class Texture;

struct UiOverlaySources {
  /// The texture a rectangle names (never called for an empty name); null: plain colour.
  std::function<const Texture*(const std::string& name)> texture;
  /// An atlas for text of `pixelSize` pixels (it may be baked at another size); null: the
  /// text is not drawn.
  std::function<const FontAtlas*(float pixelSize)> font;
};

/// Appends the triangles of every item of `list` to `frame`.
void AppendUiOverlay(const UiDrawList& list, const UiOverlaySources& sources, RenderFrame& frame);

}  // namespace tarn
