/*
 * Supplies a triangle mesh as collision geometry, either from the collider's own lists or, when
 * both are empty, from the MeshFilter on the same object. FilterMesh() makes that choice for
 * Vertices(), Triangles() and Shape() on each call, so nothing about the source is cached. Setters
 * change the own state first and then call ShapeChanged().
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>

#include "platform/core/KindBuilder.h"
#include "platform/render/MeshFilter.h"

namespace tarn {

TARN_DEFINE_KIND(MeshCollider) {
  kind.Menu("Physics/Mesh Collider")
      .Field("vertices", &MeshCollider::vertices_)
      .Field("triangles", &MeshCollider::triangles_)
      .Field("convex", &MeshCollider::convex_)
      .Op<&MeshCollider::SetConvex>("SetConvex")
      .Check<&MeshCollider::AuthoredProblems>("triangles");
}

std::vector<std::string> MeshCollider::AuthoredProblems() const {
  // Two empty lists are valid, since they select the filter's mesh; vertices without triangles are
  // still reported.
  if (vertices_.empty() && triangles_.empty()) return {};
  return MeshProblems(vertices_, triangles_);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  // Shape() points at these same two members, so their addresses stay equal after an edit; the
  // raised revision is what makes the new description compare unequal.
  ++revision_;
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}

const Mesh* MeshCollider::FilterMesh() const {
  // One non-empty list is enough to rule out the filter, so vertices and triangles never come from
  // different sources.
  if (!vertices_.empty() || !triangles_.empty()) return nullptr;
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter != nullptr ? filter->GetMesh() : nullptr;
}

const std::vector<Vector3>& MeshCollider::Vertices() const {
  const Mesh* mesh = FilterMesh();
  return mesh != nullptr ? mesh->Vertices() : vertices_;
}

const std::vector<int>& MeshCollider::Triangles() const {
  const Mesh* mesh = FilterMesh();
  return mesh != nullptr ? mesh->Triangles() : triangles_;
}

ColliderShape MeshCollider::Shape() const {
  ColliderShape s;
  s.type = ColliderShape::Type::Mesh;
  const Mesh* mesh = FilterMesh();
  s.vertices = mesh != nullptr ? &mesh->Vertices() : &vertices_;
  s.triangles = mesh != nullptr ? &mesh->Triangles() : &triangles_;
  // The revision has to come from the same source as the lists, because it counts that owner's
  // edits.
  s.meshRevision = mesh != nullptr ? mesh->Revision() : revision_;
  s.convex = convex_;
  return s;
}

std::vector<std::string> MeshCollider::MeshProblems(const std::vector<Vector3>& vertices,
                                                    const std::vector<int>& triangles) {
  if (triangles.empty()) return {"the mesh has no triangles"};
  std::vector<std::string> out;
  if (triangles.size() % 3 != 0)
    out.push_back("triangles holds " + std::to_string(triangles.size()) +
                  " indices, not a multiple of 3");
  // Every bad entry is named so that one pass fixes them all, but a huge broken array
  // must not bury the other problems of its file.
  size_t bad = 0;
  for (size_t i = 0; i < triangles.size(); ++i) {
    // With 4 vertices, indices 0 to 3 pass, while -1 and 4 are reported.
    if (triangles[i] >= 0 && static_cast<size_t>(triangles[i]) < vertices.size()) continue;
    if (++bad <= kMaxProblemsPerArray)
      out.push_back("triangles[" + std::to_string(i) + "] is " + std::to_string(triangles[i]) +
                    ", outside the " + std::to_string(vertices.size()) + " vertices");
  }
  // The count runs on past the limit, so 3 bad entries beyond it give "and 3 more".
  if (bad > kMaxProblemsPerArray)
    out.push_back("and " + std::to_string(bad - kMaxProblemsPerArray) +
                  " more indices outside the " + std::to_string(vertices.size()) + " vertices");
  // Starting again from 0 gives the vertices their own allowance of messages.
  bad = 0;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 v = vertices[i];
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) continue;
    if (++bad <= kMaxProblemsPerArray)
      out.push_back("vertices[" + std::to_string(i) + "] is not finite");
  }
  if (bad > kMaxProblemsPerArray)
    out.push_back("and " + std::to_string(bad - kMaxProblemsPerArray) +
                  " more vertices that are not finite");
  return out;
}

}  // namespace tarn
