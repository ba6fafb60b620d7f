/*
 * Draws frames into an offscreen image of fixed size, which Present then scales into the window
 * and ReadImage copies to memory. The constructor builds the shader programs and the image, and
 * leaves a message in problem_ when the driver refuses. Render draws opaque items, transparent
 * items, overlay quads and overlay triangles, in that order. On the way, Upload and Bind keep GPU
 * copies of meshes and textures, keyed by address and refreshed when the handle or revision no
 * longer matches. All of it needs the OpenGL context to be current.
 */
#include "platform/render/backend/GlRenderer.h"

#include <algorithm>

#include "platform/render/Material.h"
#include "platform/render/RenderFrame.h"

namespace tarn {

namespace {

// Normals use the inverse transpose so that they stay perpendicular under uneven scale. With scale
// (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0), still at a right angle to the surface direction
// (1, -1, 0), which becomes (2, -1, 0).
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec2 surfaceUv;
void main() {
  worldNormal = transpose(inverse(mat3(model))) * normal;
  surfaceUv = uv;
  gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

// The normal is normalised here because interpolation and scale change its length; toLight is used
// as given, so it must arrive with length 1. Surfaces facing away get ambient light alone. With
// ambient 0.2, light 0.8 and facing 0.5 the colour is multiplied by 0.6, and alpha is left as it
// was.
const char* const kMeshFragment = R"(#version 330 core
in vec3 worldNormal;
in vec2 surfaceUv;
uniform vec4 color;
uniform sampler2D surface;
uniform int lit;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 ambient;
out vec4 fragment;
void main() {
  vec4 c = color * texture(surface, surfaceUv);
  if (lit != 0) {
    float facing = max(dot(normalize(worldNormal), toLight), 0.0);
    c.rgb *= ambient + lightColor * facing;
  }
  fragment = c;
}
)";

// A unit quad placed by `rect` (pixels, origin bottom-left) on a screen of `screen` pixels.
const char* const kOverlayVertex = R"(#version 330 core
uniform vec4 rect;
uniform vec4 uvRect;
uniform vec2 screen;
out vec2 surfaceUv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  surfaceUv = uvRect.xy + corner * uvRect.zw;
  vec2 pixel = rect.xy + corner * rect.zw;
  gl_Position = vec4(pixel / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(#version 330 core
in vec2 surfaceUv;
uniform vec4 color;
uniform sampler2D surface;
out vec4 fragment;
void main() { fragment = color * texture(surface, surfaceUv); }
)";

// Three position, three normal and two uv floats per vertex: 32 bytes, with the parts starting at
// bytes 0, 12 and 24. Upload must interleave in the same order.
constexpr GLsizei kStride = 8 * sizeof(float);

const void* Offset(size_t floats) {
  // OpenGL takes buffer offsets as pointers.
  return reinterpret_cast<const void*>(floats * sizeof(float));
}

}  // namespace

GlRenderer::GlRenderer(const GlFunctions& gl, int width, int height)
    : gl_(gl), width_(width), height_(height) {
  mesh_.program = Compile(kMeshVertex, kMeshFragment);
  overlay_.program = Compile(kOverlayVertex, kOverlayFragment);
  const GLuint triangles =
      Compile(GlOverlayTriangles::kVertexShader, GlOverlayTriangles::kFragmentShader);
  // Compile returns a program name even on failure and reports through problem_, so this one test
  // covers all three programs.
  if (!problem_.empty()) return;
  triangles_.Init(triangles);
  auto at = [&](GLuint program, const char* name) { return gl_.GetUniformLocation(program, name); };
  mesh_.model = at(mesh_.program, "model");
  mesh_.viewProjection = at(mesh_.program, "viewProjection");
  mesh_.color = at(mesh_.program, "color");
  mesh_.lit = at(mesh_.program, "lit");
  mesh_.toLight = at(mesh_.program, "toLight");
  mesh_.lightColor = at(mesh_.program, "lightColor");
  mesh_.ambient = at(mesh_.program, "ambient");
  mesh_.texture = at(mesh_.program, "surface");
  overlay_.rect = at(overlay_.program, "rect");
  overlay_.uv = at(overlay_.program, "uvRect");
  overlay_.screen = at(overlay_.program, "screen");
  overlay_.color = at(overlay_.program, "color");
  overlay_.texture = at(overlay_.program, "surface");

  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.GenRenderbuffers(1, &colour_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, colour_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  gl_.GenRenderbuffers(1, &depth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    problem_ = "the OpenGL driver cannot draw into an image of " + std::to_string(width_) + " x " +
               std::to_string(height_) + " pixels";
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);

  // Bound when there is no texture: multiplying by white changes nothing, so the shaders need no
  // untextured variant.
  const uint8_t white[4] = {255, 255, 255, 255};
  gl_.GenTextures(1, &white_);
  gl_.BindTexture(GL_TEXTURE_2D, white_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; this texture has a single level and would be
  // incomplete with it.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Core profile draws nothing without a vertex array, even one with no attributes.
  gl_.GenVertexArrays(1, &quadVao_);
}

// The context must still be current here, and also just after, when the member triangles_ deletes
// its own objects.
GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) {
    gl_.DeleteVertexArrays(1, &m.vao);
    gl_.DeleteBuffers(2, m.buffers);
  }
  for (auto& [key, t] : textures_) gl_.DeleteTextures(1, &t.name);
  gl_.DeleteTextures(1, &white_);
  gl_.DeleteVertexArrays(1, &quadVao_);
  gl_.DeleteRenderbuffers(1, &colour_);
  gl_.DeleteRenderbuffers(1, &depth_);
  gl_.DeleteFramebuffers(1, &framebuffer_);
  gl_.DeleteProgram(mesh_.program);
  gl_.DeleteProgram(overlay_.program);
}

// Builds a program from two sources. Failures do not stop it: problem_ keeps the first message, so
// a link error that merely follows from a bad stage does not hide the cause.
GLuint GlRenderer::Compile(const char* vertex, const char* fragment) {
  auto stage = [&](GLenum type, const char* source) {
    const GLuint shader = gl_.CreateShader(type);
    gl_.ShaderSource(shader, 1, &source, nullptr);
    gl_.CompileShader(shader);
    GLint ok = 0;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok && problem_.empty()) {
      char log[1024] = {};
      gl_.GetShaderInfoLog(shader, sizeof log, nullptr, log);
      problem_ = std::string("a shader did not compile: ") + log;
    }
    return shader;
  };
  const GLuint vs = stage(GL_VERTEX_SHADER, vertex);
  const GLuint fs = stage(GL_FRAGMENT_SHADER, fragment);
  const GLuint program = gl_.CreateProgram();
  gl_.AttachShader(program, vs);
  gl_.AttachShader(program, fs);
  gl_.LinkProgram(program);
  // The shaders are still attached, so GL just marks them for deletion and frees them together
  // with the program.
  gl_.DeleteShader(vs);
  gl_.DeleteShader(fs);
  GLint ok = 0;
  gl_.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok && problem_.empty()) {
    char log[1024] = {};
    gl_.GetProgramInfoLog(program, sizeof log, nullptr, log);
    problem_ = std::string("a shader program did not link: ") + log;
  }
  return program;
}

// Returns the GPU copy of a mesh, filling it first when it is new or out of date. It binds the
// vertex array just when it uploads, so callers must bind it themselves.
const GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
  GpuMesh& g = meshes_[&mesh];
  // A new mesh at the address of a destroyed one is told apart by its handle.
  if (g.vao != 0 && g.mesh.Get() == &mesh && g.revision == mesh.Revision()) return g;
  // The GL names are made once per entry; a changed mesh refills the same buffers.
  if (g.vao == 0) {
    gl_.GenVertexArrays(1, &g.vao);
    gl_.GenBuffers(2, g.buffers);
  }
  g.mesh = const_cast<Mesh*>(&mesh);
  g.revision = mesh.Revision();
  // The loop is driven by the vertex count, so normals and uvs must hold at least as many entries.
  // Three vertices give 24 floats, or 96 bytes.
  std::vector<float> interleaved;
  interleaved.reserve(mesh.Vertices().size() * 8);
  for (size_t i = 0; i < mesh.Vertices().size(); ++i) {
    const Vector3 p = mesh.Vertices()[i];
    const Vector3 n = mesh.Normals()[i];
    const Vector2 uv = mesh.Uvs()[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  gl_.BindVertexArray(g.vao);
  gl_.BindBuffer(GL_ARRAY_BUFFER, g.buffers[0]);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
  // The element buffer binding belongs to the bound vertex array, so this must follow
  // BindVertexArray; DrawItems then gets the indices by binding the array alone.
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.buffers[1]);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(int)),
                 mesh.Triangles().data(), GL_STATIC_DRAW);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, Offset(0));
  gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, Offset(3));
  gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, Offset(6));
  for (GLuint a = 0; a < 3; ++a) gl_.EnableVertexAttribArray(a);
  return g;
}

// Binds a texture to the active unit, uploading it first if needed. Null and textures with a zero
// side fall back to the white one.
GLuint GlRenderer::Bind(const Texture* texture) {
  GLuint name = white_;
  if (texture != nullptr && texture->Width() > 0 && texture->Height() > 0) {
    GpuTexture& t = textures_[texture];
    // Uploads on first use, when another texture now lives at this address, or when the pixels
    // changed since the last upload.
    if (t.name == 0 || t.texture.Get() != texture || t.revision != texture->Revision()) {
      if (t.name == 0) gl_.GenTextures(1, &t.name);
      t.texture = const_cast<Texture*>(texture);
      t.revision = texture->Revision();
      gl_.BindTexture(GL_TEXTURE_2D, t.name);
      gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
      gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
      // Must follow each upload, as the smaller levels would otherwise still show the previous
      // pixels.
      gl_.GenerateMipmap(GL_TEXTURE_2D);
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    name = t.name;
  }
  // Done for cached textures too, since the previous draw may have left another one bound.
  gl_.BindTexture(GL_TEXTURE_2D, name);
  return name;
}

// Draws one of the frame's two lists in its given order. The mesh program and the blend and depth
// state must already be set, as Render does before each call.
void GlRenderer::DrawItems(const RenderFrame& frame, bool transparent) {
  const std::vector<DrawItem>& items = transparent ? frame.transparent : frame.opaque;
  // Stands in for items without a material, with the default values of Material.
  const Material fallback;
  for (const DrawItem& item : items) {
    const Material& m = item.material != nullptr ? *item.material : fallback;
    const GpuMesh& g = Upload(*item.mesh);
    gl_.BindVertexArray(g.vao);
    gl_.UniformMatrix4fv(mesh_.model, 1, GL_FALSE, item.model.m.data());
    gl_.Uniform4f(mesh_.color, m.color.r * item.tint.r, m.color.g * item.tint.g,
                  m.color.b * item.tint.b, m.color.a * item.tint.a);
    // Without a light in the frame, lit materials are drawn in their plain colour; the shader then
    // skips ambient light too.
    gl_.Uniform1i(mesh_.lit, m.lit && frame.hasLight ? 1 : 0);
    Bind(m.texture.Get());
    // The index is not checked here, so subMesh must name an existing part of the mesh.
    const Mesh::SubMesh& part = item.mesh->SubMeshes()[static_cast<size_t>(item.subMesh)];
    // The start counts indices but GL wants bytes: start 36 becomes byte 144 with four-byte ints.
    gl_.DrawElements(GL_TRIANGLES, part.count, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(part.start) * sizeof(int)));
  }
}

// Draws textured rectangles without a vertex buffer: the shader derives the corner from the vertex
// number, 0 to 3 giving (0,0), (1,0), (0,1) and (1,1). For a rect at (10, 20) of size 100 x 50,
// vertex 3 lands on (110, 70). Later quads cover earlier ones.
void GlRenderer::DrawOverlay(const RenderFrame& frame) {
  if (frame.overlay.empty()) return;
  gl_.Disable(GL_DEPTH_TEST);
  // The strip's corners run counter-clockwise, which Render's clockwise front setting would treat
  // as a back face and cull.
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.UseProgram(overlay_.program);
  gl_.Uniform1i(overlay_.texture, 0);
  gl_.Uniform2f(overlay_.screen, static_cast<float>(width_), static_cast<float>(height_));
  gl_.BindVertexArray(quadVao_);
  for (const ScreenQuad& q : frame.overlay) {
    gl_.Uniform4f(overlay_.rect, q.rect.x, q.rect.y, q.rect.width, q.rect.height);
    gl_.Uniform4f(overlay_.uv, q.uv.x, q.uv.y, q.uv.width, q.uv.height);
    gl_.Uniform4f(overlay_.color, q.color.r, q.color.g, q.color.b, q.color.a);
    Bind(q.texture);
    gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
}

void GlRenderer::Render(const RenderFrame& frame) {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.Viewport(0, 0, width_, height_);
  gl_.ClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
  // Clear obeys the depth mask, so writing must be on or the old depth values would stay.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Bind works on the active unit, and the texture uniforms are set to 0, so both must mean unit
  // 0.
  gl_.ActiveTexture(GL_TEXTURE0);
  // Without a camera the meshes are skipped, but the cleared image still gets its overlays.
  if (frame.hasCamera) {
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    // Fronts are clockwise as seen (Mesh.h).
    gl_.FrontFace(GL_CW);
    gl_.Disable(GL_BLEND);
    gl_.UseProgram(mesh_.program);
    gl_.Uniform1i(mesh_.texture, 0);
    // The view applies to a point first, so it stands on the right.
    const Matrix4x4 viewProjection = frame.projection * frame.view;
    gl_.UniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, viewProjection.m.data());
    gl_.Uniform3f(mesh_.toLight, frame.toLight.x, frame.toLight.y, frame.toLight.z);
    gl_.Uniform3f(mesh_.lightColor, frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
    gl_.Uniform3f(mesh_.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
    DrawItems(frame, false);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still tested against the opaque depth but do not write their own, so
    // one does not hide another drawn after it.
    gl_.DepthMask(GL_FALSE);
    DrawItems(frame, true);
    gl_.DepthMask(GL_TRUE);
  }
  // The quads come first, so the overlay triangles cover them where they overlap.
  DrawOverlay(frame);
  triangles_.Draw(frame, width_, height_, [this](const Texture* t) { Bind(t); });
  gl_.BindVertexArray(0);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Fits the image into the window with its proportions kept and centres it. An image of 1280 x 720
// in a window of 1000 x 1000 takes the smaller scale, 0.78125, giving 1000 x 562.5 with bars of
// 218.75 above and below.
Rect GlRenderer::ImageRect(int windowWidth, int windowHeight) const {
  const float scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(width_),
                               static_cast<float>(windowHeight) / static_cast<float>(height_));
  const float w = static_cast<float>(width_) * scale;
  const float h = static_cast<float>(height_) * scale;
  return {(static_cast<float>(windowWidth) - w) * 0.5f,
          (static_cast<float>(windowHeight) - h) * 0.5f, w, h};
}

void GlRenderer::Present(int windowWidth, int windowHeight) {
  const Rect r = ImageRect(windowWidth, windowHeight);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Viewport(0, 0, windowWidth, windowHeight);
  gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  // The image may not cover the window, so the clear is what paints the bars black.
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  // Changes just the read side; the window, bound above for both, stays the target of the copy.
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // Window rows count from the top here, GL's from the bottom; the bars are symmetric.
  const auto x0 = static_cast<GLint>(r.x);
  const auto y0 = static_cast<GLint>(r.y);
  // Whole pixels are needed, so fractions are dropped: 218.75 and 562.5 become 218 and 562.
  gl_.BlitFramebuffer(0, 0, width_, height_, x0, y0, x0 + static_cast<GLint>(r.width),
                      y0 + static_cast<GLint>(r.height), GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Leaves the offscreen image bound, without clearing it, so that drawing which follows lands on
// top of its present content until another framebuffer is bound.
void GlRenderer::BindImage() {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.Viewport(0, 0, width_, height_);
}

// Returns the image as RGBA bytes with the top row first. ReadPixels into memory waits until the
// drawing before it has finished, so this is costly during a frame.
std::vector<uint8_t> GlRenderer::ReadImage() const {
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  std::vector<uint8_t> topDown(bottomUp.size());
  // GL delivers the bottom row first, so the rows are reversed: in an image 4 wide and 3 high a
  // row is 16 bytes, and row 0 goes to byte 32.
  for (size_t y = 0; y < static_cast<size_t>(height_); ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                topDown.begin() +
                    static_cast<std::ptrdiff_t>((static_cast<size_t>(height_) - 1 - y) * row));
  return topDown;
}

}  // namespace tarn
