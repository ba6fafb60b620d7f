#pragma once
// FrameBuilder: the CPU side of drawing. From the engine's main camera, its light and its
// enabled mesh renderers on active objects it culls what lies outside the view (by each
// mesh's bounds), sorts, and fills a RenderFrame. No graphics API is touched, so this runs
// and is tested headless.

namespace tarn {

class Engine;
struct RenderFrame;

class FrameBuilder {
 public:
  /// Fills `frame` for the engine's screen; keeps the memory of its lists between frames.
  void Build(Engine& engine, RenderFrame& frame);

 private:
  struct Plane {
    float x, y, z, w;
  };
  Plane planes_[6]{};
};

}  // namespace tarn
