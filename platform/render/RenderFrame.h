#pragma once
// RenderFrame: everything one frame draws, made on the CPU (FrameBuilder) and handed to a
// RenderBackend. Pointers in it are valid for the frame's drawing only.
//
// Drawing order: clear, the opaque items, the transparent items (blended by alpha, depth
// test on but no depth writes), then the overlay quads in screen pixels without depth,
// then the overlay triangles (the UI) the same way.

#include <cstddef>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace tarn {

class Material;
class Mesh;
class Texture;

/// One draw: a sub-mesh of a mesh, with a material, placed by its model matrix.
struct DrawItem {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;  ///< null: the default look (lit white)
  Matrix4x4 model;
  /// Multiplies the material's colour (particles fade with it).
  Color tint = Color::White();
  /// The centre's distance along the camera's view direction, world units.
  float depth = 0.0f;
};

/// A rectangle drawn over the world: screen pixels, origin at the bottom-left corner.
struct ScreenQuad {
  Rect rect;
  Color color = Color::White();
  const Texture* texture = nullptr;  ///< null: plain colour
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};   ///< the part of the texture shown
};

/// A corner of an overlay triangle: screen pixels (origin bottom-left), the texture's
/// coordinates there, and the colour that multiplies the texture.
struct OverlayVertex {
  Vector2 position;
  Vector2 uv;
  Color color = Color::White();
};

/// Triangles drawn over the world with one texture: overlayVertices [first, first + count),
/// three a triangle, blended by alpha, in order.
struct OverlayBatch {
  const Texture* texture = nullptr;  ///< null: plain colour
  size_t first = 0;
  size_t count = 0;
};

struct RenderFrame {
  /// The game's screen in pixels.
  int width = 0;
  int height = 0;
  Color clearColor = Color::Black();
  /// False when there is no main camera: only the clear and the overlay are drawn.
  bool hasCamera = false;
  Matrix4x4 view;
  Matrix4x4 projection;
  Vector3 cameraPosition;
  /// The directional light: towards the light (unit), colour times intensity.
  bool hasLight = false;
  Vector3 toLight{0.0f, 1.0f, 0.0f};
  Color lightColor = Color::White();
  Color ambient = Color::Black();
  /// Grouped by material, then by mesh and sub-mesh, so that state changes are few.
  std::vector<DrawItem> opaque;
  /// Farthest first.
  std::vector<DrawItem> transparent;
  /// In the order added.
  std::vector<ScreenQuad> overlay;
  /// Drawn after `overlay`, batch by batch in order.
  std::vector<OverlayVertex> overlayVertices;
  std::vector<OverlayBatch> overlayBatches;
  /// Renderers left out because their bounds were outside the view.
  size_t culled = 0;

  /// Empties the lists (keeping their memory) and resets the rest.
  void Reset();
};

}  // namespace tarn
