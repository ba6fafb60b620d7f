/*
 * Draws the frame's flat triangles in pixel coordinates on top of the image. Init must run with a
 * linked program before Draw has an effect; it records the vertex layout in a vertex array and
 * makes a sampler. Draw then uploads all vertices at once and issues one draw call per usable
 * batch, calling back for its texture.
 */
#include "platform/render/backend/GlOverlayTriangles.h"

#include <algorithm>

#include "platform/render/RenderFrame.h"

namespace tarn {

// Maps pixels counted from the bottom-left corner to clip space: on a screen 800 wide, x = 200
// gives 200 / 800 * 2 - 1 = -0.5.
const char* const GlOverlayTriangles::kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 surfaceUv;
out vec4 tint;
void main() {
  surfaceUv = uv;
  tint = color;
  gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const GlOverlayTriangles::kFragmentShader = R"(#version 330 core
in vec2 surfaceUv;
in vec4 tint;
uniform sampler2D surface;
out vec4 fragment;
void main() { fragment = tint * texture(surface, surfaceUv); }
)";

namespace {
// Two position, two uv and four colour floats make 32 bytes, which the offsets 0, 2 and 4 in Init
// rely on.
static_assert(sizeof(OverlayVertex) == 8 * sizeof(float), "OverlayVertex is uploaded as is");
constexpr GLsizei kStride = sizeof(OverlayVertex);

const void* Offset(size_t floats) {
  // OpenGL takes buffer offsets as pointers.
  return reinterpret_cast<const void*>(floats * sizeof(float));
}
}  // namespace

GlOverlayTriangles::~GlOverlayTriangles() {
  // The names stay 0 when Init never ran.
  if (sampler_ != 0) gl_.DeleteSamplers(1, &sampler_);
  if (buffer_ != 0) gl_.DeleteBuffers(1, &buffer_);
  if (vao_ != 0) gl_.DeleteVertexArrays(1, &vao_);
  if (program_ != 0) gl_.DeleteProgram(program_);
}

void GlOverlayTriangles::Init(GLuint program) {
  program_ = program;
  screen_ = gl_.GetUniformLocation(program_, "screen");
  texture_ = gl_.GetUniformLocation(program_, "surface");
  gl_.GenVertexArrays(1, &vao_);
  gl_.GenBuffers(1, &buffer_);
  gl_.BindVertexArray(vao_);
  // VertexAttribPointer stores the buffer bound at that moment in the vertex array, so this bind
  // must come before it.
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, Offset(0));
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, Offset(2));
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, Offset(4));
  for (GLuint a = 0; a < 3; ++a) gl_.EnableVertexAttribArray(a);
  gl_.BindVertexArray(0);
  // UI images are stretched once, not tiled: without clamping, linear filtering blends
  // each edge with the opposite one. No mipmaps either, so the plain white texture is
  // complete; texts are baked at the size drawn.
  gl_.GenSamplers(1, &sampler_);
  gl_.SamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.SamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.SamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.SamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GlOverlayTriangles::Draw(const RenderFrame& frame, int width, int height,
                              const std::function<void(const Texture*)>& bind) {
  if (frame.overlayBatches.empty() || frame.overlayVertices.empty() || program_ == 0) return;
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.UseProgram(program_);
  gl_.Uniform1i(texture_, 0);
  gl_.Uniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
  gl_.BindVertexArray(vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  // A fresh store each frame: the driver need not wait for the previous frame's draws.
  gl_.BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.overlayVertices.size() * sizeof(OverlayVertex)),
                 frame.overlayVertices.data(), GL_STREAM_DRAW);
  gl_.BindSampler(0, sampler_);
  const size_t total = frame.overlayVertices.size();
  for (const OverlayBatch& b : frame.overlayBatches) {
    // Also keeps total - b.first below from wrapping around.
    if (b.first >= total || b.count == 0) continue;
    // Cuts the batch to the vertices present and to whole triangles: with 10 vertices, first 5 and
    // count 9 leave 5, rounded down to 3.
    const size_t count = std::min(b.count, total - b.first) / 3 * 3;
    if (count == 0) continue;
    bind(b.texture);
    gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(count));
  }
  // A bound sampler overrides the texture's own settings, so leaving it on unit 0 would take
  // mipmaps and tiling from the meshes of the next frame.
  gl_.BindSampler(0, 0);
}

}  // namespace tarn
