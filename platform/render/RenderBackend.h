#pragma once
// RenderBackend: what draws a RenderFrame on a screen (the window's OpenGL renderer). The
// game never sees one; the window gives its backend to the RenderPipeline.

namespace tarn {

struct RenderFrame;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Draws the frame into the game's screen image (the window shows it, a screenshot reads
  /// it).
  virtual void Render(const RenderFrame& frame) = 0;
};

}  // namespace tarn
