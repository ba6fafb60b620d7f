/*
 * Supplies the mesh, materials and world bounds of one object for drawing, and keeps the render
 * registry up to date about them. It joins the registry when enabled and leaves when disabled;
 * between the two, a change of materials here or of the mesh in the filter goes through
 * NoteDrawChange. The mesh itself is never stored: GetMesh asks the filter each time.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/KindBuilder.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/Transform.h"

namespace tarn {

TARN_DEFINE_KIND(MeshRenderer) {
  kind.Menu("Rendering/Mesh Renderer")
      .Requires<MeshFilter>()
      .Field("materials", &MeshRenderer::materials_)
      .Op<&MeshRenderer::SetMaterial>("SetMaterial");
}

void MeshRenderer::SetMaterial(Material* material) {
  // Replaces slot 0 only; materials for further sub-meshes stay as they were.
  if (materials_.empty())
    materials_.emplace_back(material);
  else
    materials_[0] = material;
  NoteDrawChange();
}

void MeshRenderer::SetMaterials(std::vector<Handle<Material>> materials) {
  materials_ = std::move(materials);
  NoteDrawChange();
}

void MeshRenderer::NoteDrawChange() {
  // Unregistered, there is nothing to tell: joining the registry lays it out anew.
  if (registrySlot_ >= 0) RenderRegistry::Of(GetEngine()).DrawChanged(*this);
}

const Mesh* MeshRenderer::GetMesh() const {
  const MeshFilter* filter = filter_.Get();
  // The handle is empty before Awake has run or once that filter is destroyed, so the object is
  // searched again.
  if (filter == nullptr) filter = GetComponent<MeshFilter>();
  return filter != nullptr ? filter->GetMesh() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
  const Transform& t = GetTransform();
  const Mesh* mesh = GetMesh();
  if (mesh == nullptr) return {t.Position(), t.Position()};
  const Matrix4x4 m = Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
  const Bounds& local = mesh->GetBounds();
  const Vector3 c = m.MultiplyPoint3x4(local.Centre());
  // Absolute values stop terms of opposite sign from cancelling: extents (1, 1, 1) at scale 1,
  // turned 45 degrees about y, give about (1.41, 1, 1.41), which still encloses the turned box.
  const Vector3 e = local.Extents();
  // The box's extents along each world axis: the absolute matrix applied to them.
  const Vector3 w{std::abs(m(0, 0)) * e.x + std::abs(m(0, 1)) * e.y + std::abs(m(0, 2)) * e.z,
                  std::abs(m(1, 0)) * e.x + std::abs(m(1, 1)) * e.y + std::abs(m(1, 2)) * e.z,
                  std::abs(m(2, 0)) * e.x + std::abs(m(2, 1)) * e.y + std::abs(m(2, 2)) * e.z};
  return {c - w, c + w};
}

void MeshRenderer::Awake() {
  filter_ = GetComponent<MeshFilter>();
}

void MeshRenderer::OnEnable() {
  RenderRegistry::Of(GetEngine()).Add(*this);
}

void MeshRenderer::OnDisable() {
  RenderRegistry::Of(GetEngine()).Remove(*this);
}

}  // namespace tarn
