#pragma once
// GlOverlayTriangles: draws a RenderFrame's overlay triangles (RenderFrame::overlayBatches)
// for the GlRenderer, streaming the frame's vertices into one buffer. Internal to the
// renderer; needs the renderer's current OpenGL context for its whole life.

#include <functional>

#include "platform/render/backend/GlFunctions.h"

namespace tarn {

struct RenderFrame;
class Texture;

class GlOverlayTriangles {
 public:
  /// The shader program's sources; the renderer compiles them and hands over the program.
  static const char* const kVertexShader;
  static const char* const kFragmentShader;

  explicit GlOverlayTriangles(const GlFunctions& gl) : gl_(gl) {}
  ~GlOverlayTriangles();
  GlOverlayTriangles(const GlOverlayTriangles&) = delete;
  GlOverlayTriangles& operator=(const GlOverlayTriangles&) = delete;

  /// Takes ownership of the linked program and makes the vertex buffer.
  void Init(GLuint program);
  /// Draws every batch in order over what is drawn, blended by alpha, without depth, on a
  /// screen of width x height pixels; `bind` binds a batch's texture (null: white).
  void Draw(const RenderFrame& frame, int width, int height,
            const std::function<void(const Texture*)>& bind);

 private:
  const GlFunctions& gl_;
  GLuint program_ = 0;
  GLint screen_ = -1;
  GLint texture_ = -1;
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
  GLuint sampler_ = 0;
};

}  // namespace tarn
