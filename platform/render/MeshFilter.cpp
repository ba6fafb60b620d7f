/*
 * Keeps a handle to the object's mesh and tells the object's renderers when it is set or the
 * filter goes away; the list getters look through the handle on each call, so a mesh that is gone
 * reads as empty lists.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/KindBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace tarn {

TARN_DEFINE_KIND(MeshFilter) {
  kind.Menu("Rendering/Mesh Filter").Field("mesh", &MeshFilter::mesh_);
}

void MeshFilter::SetMesh(Mesh* mesh) {
  mesh_ = mesh;
  // Comes after the assignment, so a renderer that asks for the mesh while being told gets the new
  // one.
  TellRenderers();
}

void MeshFilter::OnDestroy() {
  TellRenderers();
}

void MeshFilter::TellRenderers() {
  for (MeshRenderer* renderer : GetGameObject().GetComponents<MeshRenderer>())
    renderer->NoteDrawChange();
}

namespace {
// Shared empty lists give the getters something lasting to return by reference when there is no
// mesh.
const std::vector<Vector3> kNoVectors;
const std::vector<int> kNoIndices;
}  // namespace

const std::vector<Vector3>& MeshFilter::Vertices() const {
  const Mesh* m = mesh_.Get();
  return m != nullptr ? m->Vertices() : kNoVectors;
}

const std::vector<Vector3>& MeshFilter::Normals() const {
  const Mesh* m = mesh_.Get();
  return m != nullptr ? m->Normals() : kNoVectors;
}

const std::vector<int>& MeshFilter::Triangles() const {
  const Mesh* m = mesh_.Get();
  return m != nullptr ? m->Triangles() : kNoIndices;
}

}  // namespace tarn
