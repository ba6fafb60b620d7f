#pragma once
// MeshRenderer: draws its object's MeshFilter mesh while enabled and active, material i on
// sub-mesh i (the last material on any further sub-meshes; the default look, lit white,
// without any material).

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace tarn {

class Mesh;
class MeshFilter;

class MeshRenderer final : public Component {
  TARN_KIND(MeshRenderer, Component)

 public:
  const std::vector<Handle<Material>>& Materials() const { return materials_; }
  void SetMaterials(std::vector<Handle<Material>> materials);
  /// The first material, or null.
  Material* GetMaterial() const { return materials_.empty() ? nullptr : materials_[0].Get(); }
  /// Makes `material` the first one (adding a slot when there is none).
  void SetMaterial(Material* material);

  /// The filter's mesh, or null.
  const Mesh* GetMesh() const;
  /// The mesh's bounds in world space (a point at the object without a mesh).
  Bounds WorldBounds() const;

  /// Tells the registry that what it draws may have changed, as a new material list does;
  /// its object's MeshFilter calls this when its mesh changes.
  void NoteDrawChange();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  std::vector<Handle<Material>> materials_;
  Handle<MeshFilter> filter_;  // found at Awake
  int32_t registrySlot_ = -1;
};

}  // namespace tarn
