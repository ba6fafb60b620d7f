#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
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
  overlayVertices.clear();
  overlayBatches.clear();
  culled = 0;
}

namespace {

float ColumnLengthSquared(const Matrix4x4& m, int column) {
  return m(0, column) * m(0, column) + m(1, column) * m(1, column) + m(2, column) * m(2, column);
}

}  // namespace

uint32_t FrameBuilder::GroupOf(const DrawItem& item) {
  const size_t mask = table_.size() - 1;
  size_t slot = (std::hash<const void*>()(item.material) * 31u ^
                 std::hash<const void*>()(item.mesh) ^ static_cast<size_t>(item.subMesh)) &
                mask;
  while (true) {
    Group& g = table_[slot];
    if (g.subMesh < 0) {
      g = {item.material, item.mesh, item.subMesh, static_cast<uint32_t>(groupStarts_.size())};
      usedSlots_.push_back(static_cast<uint32_t>(slot));
      groupStarts_.push_back(0);
      return g.index;
    }
    if (g.material == item.material && g.mesh == item.mesh && g.subMesh == item.subMesh)
      return g.index;
    slot = (slot + 1) & mask;
  }
}

void FrameBuilder::SortFarthestFirst(std::vector<DrawItem>& items) {
  // Keys rather than whole items move while sorting; stable on the index, so equally far
  // items keep one order from frame to frame.
  depthOrder_.clear();
  for (size_t i = 0; i < items.size(); ++i)
    depthOrder_.push_back({items[i].depth, static_cast<uint32_t>(i)});
  std::sort(depthOrder_.begin(), depthOrder_.end(), [](const DepthKey& a, const DepthKey& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
  });
  sorted_.clear();
  for (const DepthKey& k : depthOrder_) sorted_.push_back(items[k.index]);
  items.swap(sorted_);
}

void FrameBuilder::GroupOpaque(RenderFrame& frame) {
  std::vector<DrawItem>& items = frame.opaque;
  // At most half full, so probes stay short.
  size_t wanted = 64;
  while (wanted < items.size() * 2) wanted *= 2;
  if (table_.size() < wanted) table_.assign(wanted, Group{});
  itemGroups_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) itemGroups_[i] = GroupOf(items[i]);
  // Counting sort of the items by group; the few groups themselves are ordered by material
  // (so that one material's meshes follow each other), then by first appearance.
  for (size_t i = 0; i < items.size(); ++i) ++groupStarts_[itemGroups_[i]];
  groupOrder_.resize(groupStarts_.size());
  for (uint32_t g = 0; g < groupOrder_.size(); ++g) groupOrder_[g] = g;
  std::sort(groupOrder_.begin(), groupOrder_.end(), [this](uint32_t a, uint32_t b) {
    const Material* ma = table_[usedSlots_[a]].material;
    const Material* mb = table_[usedSlots_[b]].material;
    return ma != mb ? std::less<>()(ma, mb) : a < b;
  });
  uint32_t start = 0;
  for (uint32_t g : groupOrder_) start += std::exchange(groupStarts_[g], start);
  scratch_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) scratch_[groupStarts_[itemGroups_[i]]++] = items[i];
  items.swap(scratch_);
  for (uint32_t slot : usedSlots_) table_[slot].subMesh = -1;
  usedSlots_.clear();
  groupStarts_.clear();
}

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
    const float scale =
        std::sqrt(std::max({ColumnLengthSquared(item.model, 0), ColumnLengthSquared(item.model, 1),
                            ColumnLengthSquared(item.model, 2)}));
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
  // Particles: quads turned as the camera is, so they face it; without a material they are
  // unlit and blended, so that their colour's alpha fades them.
  const Mesh& quad = Mesh::Primitive(engine, PrimitiveType::Quad);
  for (const Handle<ParticleSystem>& handle : registry.ParticleSystems()) {
    const ParticleSystem* system = handle.Get();
    if (system == nullptr) continue;
    const float size = std::isfinite(system->size) ? std::max(system->size, 0.0f) : 0.0f;
    DrawItem item;
    item.mesh = &quad;
    item.material = system->material.Get();
    if (item.material == nullptr) item.material = &registry.ParticleLook();
    const bool transparent = item.material->transparent;
    for (const ParticleSystem::Particle& p : system->Particles()) {
      item.model = Matrix4x4::TRS(p.position, turn, {size, size, size});
      item.tint = system->ColorAt(p.age);
      item.depth = Vector3::Dot(p.position - eye, forward);
      (transparent ? frame.transparent : frame.opaque).push_back(item);
    }
  }
  GroupOpaque(frame);
  SortFarthestFirst(frame.transparent);
}

}  // namespace tarn
