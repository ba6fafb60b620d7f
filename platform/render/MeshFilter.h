#pragma once
// MeshFilter: the mesh its object shows (through a MeshRenderer) and that a MeshCollider
// without vertices of its own collides with. Authored as "mesh": a primitive name
// ("cube") or a mesh file ("meshes/Rock.obj"); unset shows nothing.

#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace tarn {

class MeshFilter final : public Component {
  TARN_KIND(MeshFilter, Component)

 public:
  /// Null while unset (or its mesh was destroyed).
  Mesh* GetMesh() const { return mesh_.Get(); }
  /// Tells the object's renderers, which keep what they draw between frames.
  void SetMesh(Mesh* mesh);

  /// The mesh's lists, empty without a mesh.
  const std::vector<Vector3>& Vertices() const;
  const std::vector<Vector3>& Normals() const;
  const std::vector<int>& Triangles() const;

 protected:
  void OnDestroy() override;

 private:
  void TellRenderers();

  Handle<Mesh> mesh_;
};

}  // namespace tarn
