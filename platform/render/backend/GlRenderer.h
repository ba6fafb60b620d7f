#pragma once
// GlRenderer: the OpenGL 3.3 core backend. It draws each RenderFrame into an image of the
// game's screen size (so the game and screenshots see exactly the pixels asked for) and
// shows that image scaled into the window, keeping its proportions. Meshes and textures
// are uploaded when first drawn and again after they change. Internal to the window.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Rect.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"
#include "platform/render/backend/GlFunctions.h"
#include "platform/render/backend/GlOverlayTriangles.h"

namespace tarn {

class GlRenderer final : public RenderBackend {
 public:
  /// Needs a current OpenGL 3.3 core context whose entry points `gl` holds.
  GlRenderer(const GlFunctions& gl, int width, int height);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Empty when the renderer could be set up, else why not.
  const std::string& Problem() const { return problem_; }

  void Render(const RenderFrame& frame) override;
  /// Shows the image in a window of the given drawable size (call before swapping).
  void Present(int windowWidth, int windowHeight);
  /// Where the image lies in a window of that size, in window pixels from the top-left.
  Rect ImageRect(int windowWidth, int windowHeight) const;
  /// Makes the image the target of later drawing, over the frame drawn last (the window's
  /// layers draw their GUI into it, so that screenshots show it).
  void BindImage();
  /// The image drawn last: width x height x 4 bytes (RGBA), top row first.
  std::vector<uint8_t> ReadImage() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  struct GpuMesh {
    Handle<Mesh> mesh;
    uint32_t revision = 0;
    GLuint vao = 0;
    GLuint buffers[2] = {0, 0};
  };
  struct GpuTexture {
    Handle<Texture> texture;
    uint32_t revision = 0;
    GLuint name = 0;
  };
  struct MeshProgram {
    GLuint program = 0;
    GLint model = -1, viewProjection = -1, color = -1, lit = -1, toLight = -1, lightColor = -1,
          ambient = -1, texture = -1;
  };
  struct OverlayProgram {
    GLuint program = 0;
    GLint rect = -1, uv = -1, screen = -1, color = -1, texture = -1;
  };

  GLuint Compile(const char* vertex, const char* fragment);
  const GpuMesh& Upload(const Mesh& mesh);
  GLuint Bind(const Texture* texture);
  void DrawItems(const RenderFrame& frame, bool transparent);
  void DrawOverlay(const RenderFrame& frame);

  const GlFunctions& gl_;
  int width_;
  int height_;
  std::string problem_;
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  GLuint white_ = 0;
  GLuint quadVao_ = 0;
  MeshProgram mesh_;
  OverlayProgram overlay_;
  GlOverlayTriangles triangles_{gl_};
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
};

}  // namespace tarn
