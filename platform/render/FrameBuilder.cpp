#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderRegistry.h"

namespace tarn {

void RenderFrame::Reset() {
  width = height = 0;
  clearColor = Color::Black();
  hasCamera = hasLight = false;
  view = projection = Matrix4x4::Identity();
  cameraPosition = {};
  toLight = {0.0f, 1.0f, 0.0f};
  lightColor = Color::White();
  ambient = Color::Black();
  opaque.clear();
  transparent.clear();
  overlay.clear();
  culled = 0;
}

namespace {

float ColumnLength(const Matrix4x4& m, int column) {
  return std::sqrt(m(0, column) * m(0, column) + m(1, column) * m(1, column) +
                   m(2, column) * m(2, column));
}

}  // namespace

void FrameBuilder::Build(Engine& engine, RenderFrame& frame) {
  frame.Reset();
  frame.width = engine.GetScreen().width;
  frame.height = engine.GetScreen().height;
  const Camera* camera = Camera::Main(engine);
  if (camera == nullptr) return;
  frame.hasCamera = true;
  frame.clearColor = camera->ClearColor();
  const Transform& ct = camera->GetTransform();
  const Vector3 eye = ct.Position();
  const Quaternion turn = ct.Rotation();
  frame.cameraPosition = eye;
  frame.view = Matrix4x4::InverseRigid(eye, turn);
  frame.projection = Matrix4x4::Perspective(camera->FieldOfView(), camera->Aspect(),
                                            camera->NearClipPlane(), camera->FarClipPlane());
  const Matrix4x4 clip = frame.projection * frame.view;
  // The six planes of the view volume, from the rows of the clip matrix, facing inwards.
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    Plane p{clip(3, 0) + sign * clip(row, 0), clip(3, 1) + sign * clip(row, 1),
            clip(3, 2) + sign * clip(row, 2), clip(3, 3) + sign * clip(row, 3)};
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    planes_[i] = {p.x / length, p.y / length, p.z / length, p.w / length};
  }

  RenderRegistry& registry = RenderRegistry::Of(engine);
  for (const Handle<Light>& handle : registry.Lights()) {
    const Light* light = handle.Get();
    if (light == nullptr) continue;
    const float intensity = std::isfinite(light->intensity) ? std::max(light->intensity, 0.0f) : 0;
    frame.hasLight = true;
    frame.toLight = -light->GetTransform().Forward();
    frame.lightColor = {light->color.r * intensity, light->color.g * intensity,
                        light->color.b * intensity, 1.0f};
    frame.ambient = light->ambient;
    break;
  }

  const Vector3 forward = turn * Vector3::Forward();
  for (const Handle<MeshRenderer>& handle : registry.Renderers()) {
    const MeshRenderer* renderer = handle.Get();
    if (renderer == nullptr) continue;
    const Mesh* mesh = renderer->GetMesh();
    if (mesh == nullptr || mesh->SubMeshes().empty()) continue;
    const Transform& t = renderer->GetTransform();
    DrawItem item;
    item.mesh = mesh;
    item.model = Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
    const Bounds& local = mesh->GetBounds();
    const Vector3 centre = item.model.MultiplyPoint3x4(local.Centre());
    const float scale = std::max(
        {ColumnLength(item.model, 0), ColumnLength(item.model, 1), ColumnLength(item.model, 2)});
    const float radius = local.Extents().Magnitude() * scale;
    bool outside = false;
    for (const Plane& p : planes_)
      outside |= p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius;
    if (outside) {
      ++frame.culled;
      continue;
    }
    item.depth = Vector3::Dot(centre - eye, forward);
    const std::vector<Handle<Material>>& materials = renderer->Materials();
    const size_t parts = mesh->SubMeshes().size();
    for (size_t i = 0; i < parts; ++i) {
      item.subMesh = static_cast<int>(i);
      item.material =
          materials.empty() ? nullptr : materials[std::min(i, materials.size() - 1)].Get();
      const bool transparent = item.material != nullptr && item.material->transparent;
      (transparent ? frame.transparent : frame.opaque).push_back(item);
    }
  }
  std::sort(frame.opaque.begin(), frame.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material != b.material) return std::less<>()(a.material, b.material);
    if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
    return a.subMesh < b.subMesh;
  });
  // Stable, so that equally far items keep one order from frame to frame.
  std::stable_sort(frame.transparent.begin(), frame.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

}  // namespace tarn
