/*
 * Turns the engine's camera, light, mesh renderers and particles into the draw lists of one
 * RenderFrame. Build resets the frame and derives the view volume from the camera, then
 * AddRenderers walks cached entries that LayOut put in drawing order; a stale entry makes Build
 * lay them out again and repeat the walk. Particles are appended afterwards and, when opaque,
 * cause a regrouping. Opaque items end up grouped through PlaceInGroups, transparent ones ordered
 * by depth through SortFarthestFirst. The volume must be set before the walk, since culling and
 * depth both read it.
 */
#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Build returns soon after this when there is no camera, so these defaults are then the whole
// frame apart from its size. clear() keeps the draw lists' capacity for the next frame.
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

// A renderer with fewer materials than sub-meshes repeats its last one: with 2 materials, sub-mesh
// 3 gets material 1. Callers must accept null.
const Material* MaterialOf(const MeshRenderer& renderer, size_t subMesh) {
  const std::vector<Handle<Material>>& materials = renderer.Materials();
  return materials.empty() ? nullptr : materials[std::min(subMesh, materials.size() - 1)].Get();
}

// Ascending keys put greater depths first.
uint32_t FarthestFirstKey(float depth) {
  if (depth == 0.0f) depth = 0.0f;  // -0 is +0
  uint32_t bits = 0;
  std::memcpy(&bits, &depth, sizeof bits);
  // The bits of negative floats grow with their magnitude, so all are flipped; positive ones gain
  // the top bit and land above them. 1.0f (0x3f800000) becomes 0xbf800000 and, inverted,
  // 0x407fffff; 2.0f ends as 0x3fffffff, the smaller key, and sorts first.
  const uint32_t ascending = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
  return ~ascending;
}

}  // namespace

// Finds the key's group by linear probing, or opens a new one. The table's size must be a power of
// two for the mask to work, and one slot must be free for the loop to end; PlaceInGroups sees to
// both.
uint32_t FrameBuilder::GroupOf(const GroupKey& key) {
  const size_t mask = table_.size() - 1;
  size_t slot = (std::hash<const void*>()(key.material) * 31u ^ std::hash<const void*>()(key.mesh) ^
                 static_cast<size_t>(key.subMesh)) &
                mask;
  while (true) {
    Group& g = table_[slot];
    if (g.key.subMesh < 0) {
      // The group's index is also its position in usedSlots_ and groupStarts_, so both must grow
      // together here; PlaceInGroups uses that to get from a group back to its material.
      g = {key, static_cast<uint32_t>(groupStarts_.size())};
      usedSlots_.push_back(static_cast<uint32_t>(slot));
      groupStarts_.push_back(0);
      return g.index;
    }
    if (g.key.material == key.material && g.key.mesh == key.mesh && g.key.subMesh == key.subMesh)
      return g.index;
    slot = (slot + 1) & mask;
  }
}

void FrameBuilder::PlaceInGroups(const std::vector<GroupKey>& keys) {
  // At most half full, so probes stay short.
  size_t wanted = 64;
  while (wanted < keys.size() * 2) wanted *= 2;
  // A table that is already large enough is reused as it stands, which works because each call
  // frees its used slots before it returns.
  if (table_.size() < wanted) table_.assign(wanted, Group{});
  places_.resize(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) places_[i] = GroupOf(keys[i]);
  // A counting sort by group; the few groups themselves are ordered by material (so that
  // one material's meshes follow each other), then by first appearance.
  for (uint32_t group : places_) ++groupStarts_[group];
  groupOrder_.resize(groupStarts_.size());
  for (uint32_t g = 0; g < groupOrder_.size(); ++g) groupOrder_[g] = g;
  std::sort(groupOrder_.begin(), groupOrder_.end(), [this](uint32_t a, uint32_t b) {
    const Material* ma = table_[usedSlots_[a]].key.material;
    const Material* mb = table_[usedSlots_[b]].key.material;
    return ma != mb ? std::less<>()(ma, mb) : a < b;
  });
  uint32_t start = 0;
  // Turns counts into start positions in place: exchange stores the running start and returns the
  // old count. Groups of 3, 1 and 2 keys, in this order, start at 0, 3 and 4.
  for (uint32_t g : groupOrder_) start += std::exchange(groupStarts_[g], start);
  // Each key trades its group's index for the next position in that group. Groups 0, 1, 0 with
  // starts 0 and 2 give places 0, 2, 1, so equal keys keep their order.
  for (uint32_t& place : places_) place = groupStarts_[place]++;
  // Freeing just the used slots costs time by the number of groups, not by the size of the table.
  for (uint32_t slot : usedSlots_) table_[slot].key.subMesh = -1;
  usedSlots_.clear();
  groupStarts_.clear();
}

void FrameBuilder::LayOut(const RenderRegistry& registry) {
  laidOutFor_ = &registry;
  laidOutRevision_ = registry.RendererRevision();
  opaqueEntries_.clear();
  otherEntries_.clear();
  keys_.clear();
  const std::vector<Handle<MeshRenderer>>& renderers = registry.Renderers();
  for (size_t slot = 0; slot < renderers.size(); ++slot) {
    const MeshRenderer* renderer = renderers[slot].Get();
    if (renderer == nullptr) continue;
    Entry entry;
    entry.transform = &renderer->GetTransform();
    entry.slot = static_cast<uint32_t>(slot);
    entry.drawRevision = registry.DrawRevisions()[slot];
    entry.mesh = renderer->GetMesh();
    entry.meshRevision = entry.mesh != nullptr ? entry.mesh->Revision() : 0;
    const size_t parts = entry.mesh != nullptr ? entry.mesh->SubMeshes().size() : 0;
    // A renderer with nothing to draw still gets an entry, so that its revisions are checked each
    // frame and a mesh that later gains sub-meshes brings a new layout.
    if (parts == 0) {
      otherEntries_.push_back(entry);
      continue;
    }
    entry.draws = true;
    entry.centre = entry.mesh->GetBounds().Centre();
    entry.radius = entry.mesh->GetBounds().Extents().Magnitude();
    for (size_t i = 0; i < parts; ++i) {
      entry.subMesh = static_cast<uint16_t>(i);
      entry.material = MaterialOf(*renderer, i);
      entry.transparent = entry.material != nullptr && entry.material->transparent;
      if (entry.transparent) {
        otherEntries_.push_back(entry);
      } else {
        opaqueEntries_.push_back(entry);
        keys_.push_back({entry.material, entry.mesh, static_cast<int>(i)});
      }
    }
  }
  PlaceInGroups(keys_);
  entries_.resize(opaqueEntries_.size());
  // places_ is a permutation, so each position is written exactly once. The transparent and
  // undrawn entries follow behind; the former are ordered by depth in each frame anyway.
  for (size_t i = 0; i < opaqueEntries_.size(); ++i) entries_[places_[i]] = opaqueEntries_[i];
  entries_.insert(entries_.end(), otherEntries_.begin(), otherEntries_.end());
}

bool FrameBuilder::AddRenderers(const RenderRegistry& registry, RenderFrame& frame) {
  const uint32_t* drawRevisions = registry.DrawRevisions().data();
  for (const Entry& entry : entries_) {
    // These checks come before culling, so that a change to a renderer out of view also forces a
    // new layout. A material whose transparency flipped would otherwise stay in the wrong list.
    if (drawRevisions[entry.slot] != entry.drawRevision) return false;
    const Mesh* mesh = entry.mesh;
    if (mesh != nullptr && mesh->Revision() != entry.meshRevision) return false;
    if (!entry.draws) continue;
    const Material* material = entry.material;
    if (material != nullptr && material->transparent != entry.transparent) return false;

    const Transform::WorldPose pose = entry.transform->GetWorldPose();
    const Vector3 scale = pose.scale;
    // The matrix is made only for what is drawn.
    const Vector3 c = entry.centre == Vector3{}
                          ? pose.position
                          : pose.position + pose.rotation * Vector3::Scale(scale, entry.centre);
    // The model's columns will be the scaled axes, so the largest scale bounds the sphere.
    const float r =
        entry.radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const ViewVolume& v = volume_;
    const float x = v.Row(0, c);
    const float y = v.Row(1, c);
    const float z = v.Row(2, c);
    // With a 90 degree opening cos and sin are both about 0.707, so a centre at x 3, z 1 lies (3 -
    // 1) * 0.707 = 1.41 past the side: radius 1 is culled, radius 2 is kept. Each plane is tested
    // alone, so a sphere just outside a corner may be kept.
    if (z < v.nearZ - r || z > v.farZ + r || std::abs(x) * v.cosX - z * v.sinX > r ||
        std::abs(y) * v.cosY - z * v.sinY > r) {
      // Counted once per renderer, not per sub-mesh.
      if (entry.subMesh == 0) ++frame.culled;
      continue;
    }
    const Matrix4x4 model = Matrix4x4::TRS(pose.position, pose.rotation, scale);
    (entry.transparent ? frame.transparent : frame.opaque)
        .push_back({mesh, entry.subMesh, material, model, Color::White(), z});
  }
  return true;
}

void FrameBuilder::SortFarthestFirst(std::vector<DrawItem>& items) {
  // A radix sort of (key, index) pairs: linear, and stable, so equally far items keep one
  // order from frame to frame. Every float has its place (NaN beyond infinity), where a
  // comparison sort would be handed no valid order.
  const size_t n = items.size();
  if (n < 2) return;
  depthOrder_.resize(n);
  depthSpare_.resize(n);
  for (size_t i = 0; i < n; ++i)
    depthOrder_[i] = static_cast<uint64_t>(FarthestFirstKey(items[i].depth)) << 32 | i;
  // Four passes of 8 bits, lowest digit of the depth key first. Each pass is stable, so it keeps
  // the order of the earlier ones among equal digits.
  for (int shift = 32; shift < 64; shift += 8) {
    uint32_t starts[256] = {};
    for (uint64_t key : depthOrder_) ++starts[(key >> shift) & 0xff];
    // Such a pass would move nothing. The lists swap after a real pass only, so depthOrder_ holds
    // the current order however many passes were skipped.
    if (starts[(depthOrder_[0] >> shift) & 0xff] == n) continue;  // one digit for all
    uint32_t start = 0;
    for (uint32_t& count : starts) start += std::exchange(count, start);
    for (uint64_t key : depthOrder_) depthSpare_[starts[(key >> shift) & 0xff]++] = key;
    depthOrder_.swap(depthSpare_);
  }
  sorted_.clear();
  // The cast drops the depth key and leaves the item's index.
  for (uint64_t key : depthOrder_) sorted_.push_back(items[static_cast<uint32_t>(key)]);
  items.swap(sorted_);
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
  // Made from position and rotation alone, so lengths survive into camera space and a sphere's
  // world radius can be compared with distances there.
  frame.view = Matrix4x4::InverseRigid(eye, turn);
  frame.projection = Matrix4x4::Perspective(camera->FieldOfView(), camera->Aspect(),
                                            camera->NearClipPlane(), camera->FarClipPlane());
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      volume_.toView[row][column] = frame.view(row, column);
  volume_.nearZ = camera->NearClipPlane();
  volume_.farZ = camera->FarClipPlane();
  const float tanY = std::tan(camera->FieldOfView() * 0.5f * kDeg2Rad);
  const float tanX = tanY * camera->Aspect();
  // Cosine and sine follow from the tangent of half the opening: 90 degrees at aspect 1 gives a
  // tangent of 1 and about 0.707 for both. The field of view is the vertical one; the aspect
  // widens it to the horizontal.
  volume_.cosX = 1.0f / std::sqrt(1.0f + tanX * tanX);
  volume_.sinX = tanX * volume_.cosX;
  volume_.cosY = 1.0f / std::sqrt(1.0f + tanY * tanY);
  volume_.sinY = tanY * volume_.cosY;

  RenderRegistry& registry = RenderRegistry::Of(engine);
  for (const Handle<Light>& handle : registry.Lights()) {
    const Light* light = handle.Get();
    if (light == nullptr) continue;
    // An intensity that is negative or not finite counts as 0, but the light still becomes the
    // frame's light and brings its ambient.
    const float intensity = std::isfinite(light->intensity) ? std::max(light->intensity, 0.0f) : 0;
    frame.hasLight = true;
    frame.toLight = -light->GetTransform().Forward();
    frame.lightColor = {light->color.r * intensity, light->color.g * intensity,
                        light->color.b * intensity, 1.0f};
    frame.ambient = light->ambient;
    break;
  }

  if (laidOutFor_ != &registry || laidOutRevision_ != registry.RendererRevision()) LayOut(registry);
  // A failed walk leaves the lists partly filled, so they and the culled count are cleared before
  // the second one. LayOut has by then recorded the very values that walk compares.
  if (!AddRenderers(registry, frame)) {
    frame.opaque.clear();
    frame.transparent.clear();
    frame.culled = 0;
    LayOut(registry);
    AddRenderers(registry, frame);
  }
  const size_t rendererItems = frame.opaque.size();
  // Particles: quads turned as the camera is, so they face it; without a material they are
  // unlit and blended, so that their colour's alpha fades them.
  const Mesh& quad = Mesh::Primitive(engine, PrimitiveType::Quad);
  for (const Handle<ParticleSystem>& handle : registry.ParticleSystems()) {
    const ParticleSystem* system = handle.Get();
    if (system == nullptr) continue;
    const float size = std::isfinite(system->size) ? std::max(system->size, 0.0f) : 0.0f;
    // One item serves the whole system: just its model, tint and depth change per particle.
    // Particles are not culled against the view volume.
    DrawItem item;
    item.mesh = &quad;
    item.material = system->material.Get();
    if (item.material == nullptr) item.material = &registry.ParticleLook();
    const bool transparent = item.material->transparent;
    for (const ParticleSystem::Particle& p : system->Particles()) {
      item.model = Matrix4x4::TRS(p.position, turn, {size, size, size});
      item.tint = system->ColorAt(p.age);
      item.depth = volume_.Row(2, p.position);  // as the renderers' depths
      (transparent ? frame.transparent : frame.opaque).push_back(item);
    }
  }
  if (frame.opaque.size() > rendererItems) {
    // Opaque particles may share a group with renderers: group the whole list again.
    keys_.clear();
    for (const DrawItem& item : frame.opaque)
      keys_.push_back({item.material, item.mesh, item.subMesh});
    // This overwrites places_, which LayOut has finished with; the cached entries stay as they
    // are, and only this frame's list is reordered.
    PlaceInGroups(keys_);
    sorted_.resize(frame.opaque.size());
    for (size_t i = 0; i < frame.opaque.size(); ++i) sorted_[places_[i]] = frame.opaque[i];
    frame.opaque.swap(sorted_);
  }
  SortFarthestFirst(frame.transparent);
}

}  // namespace tarn
