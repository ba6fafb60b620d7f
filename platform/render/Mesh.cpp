/*
 * Checks and stores triangle geometry and makes meshes reachable by asset reference. A registered
 * source sends each reference either to the engine's shared primitives or to MeshFile, and both
 * routes end in SetGeometry. That passes the lists through GeometryProblem before it touches the
 * mesh, then fills in missing normals, uvs and sub-meshes and recomputes the bounds. The revision
 * rises with every geometry change, which is how FrameBuilder notices that its cached entries are
 * out of date.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/content/AssetSource.h"
#include "platform/core/Engine.h"
#include "platform/core/KindBuilder.h"
#include "platform/render/MeshFile.h"
#include "platform/render/Primitives.h"

namespace tarn {

TARN_DEFINE_KIND(Mesh) {
  (void)kind;
}

namespace {

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Primitive meshes of one engine, made on first use.
struct PrimitiveMeshes {
  // One handle per PrimitiveType, indexed by its value: a seventh type needs a seventh handle, or
  // Primitive would index past the end.
  Handle<Mesh> meshes[6];
};

bool NamesMesh(std::string_view ref) {
  return ref.starts_with("meshes/") || EnumFromName<PrimitiveType>(ref).has_value();
}

DataAsset* LoadMesh(const Content& content, Engine& engine, const std::string& ref,
                    ProblemList& problems) {
  if (const auto type = EnumFromName<PrimitiveType>(ref)) return &Mesh::Primitive(engine, *type);
  return MeshFile::Load(content, engine, ref, problems);
}

// Initialising this constant is what registers the source; its value decides nothing.
const bool kRegistered = RegisterAssetSource({&NamesMesh, &LoadMesh, "meshes", ".obj"});

}  // namespace

Mesh& Mesh::Primitive(Engine& engine, PrimitiveType type) {
  Handle<Mesh>& slot = engine.Global<PrimitiveMeshes>().meshes[static_cast<int>(type)];
  if (Mesh* existing = slot.Get()) return *existing;
  const std::string name(*EnumName(type));
  Mesh& mesh = engine.CreateAsset<Mesh>(name);
  mesh.source_ = name;
  PrimitiveGeometry g = BuildPrimitive(type);
  mesh.SetGeometry(std::move(g.vertices), std::move(g.triangles), std::move(g.normals),
                   std::move(g.uvs));
  // Stored last, so that a throw on the way leaves the slot unset instead of pointing at a mesh
  // without geometry.
  slot = &mesh;
  (void)kRegistered;
  return mesh;
}

// Reports the first problem found. Empty normals, uvs and sub-meshes pass, since SetGeometry fills
// them in.
std::string Mesh::GeometryProblem(const std::vector<Vector3>& vertices,
                                  const std::vector<int>& triangles,
                                  const std::vector<Vector3>& normals,
                                  const std::vector<Vector2>& uvs,
                                  const std::vector<SubMesh>& subMeshes) {
  const auto count = std::to_string(vertices.size());
  if (triangles.size() % 3 != 0)
    return "the triangle list holds " + std::to_string(triangles.size()) +
           " indices, not a multiple of 3";
  for (size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size())
      return "triangle index " + std::to_string(i) + " is " + std::to_string(triangles[i]) +
             ", outside the " + count + " vertices";
  for (size_t i = 0; i < vertices.size(); ++i)
    if (!Finite(vertices[i])) return "vertex " + std::to_string(i) + " is not finite";
  if (!normals.empty() && normals.size() != vertices.size())
    return std::to_string(normals.size()) + " normals for " + count + " vertices";
  for (size_t i = 0; i < normals.size(); ++i)
    if (!Finite(normals[i])) return "normal " + std::to_string(i) + " is not finite";
  if (!uvs.empty() && uvs.size() != vertices.size())
    return std::to_string(uvs.size()) + " uvs for " + count + " vertices";
  for (size_t i = 0; i < uvs.size(); ++i)
    if (!std::isfinite(uvs[i].x) || !std::isfinite(uvs[i].y))
      return "uv " + std::to_string(i) + " is not finite";
  // `next` is where the following sub-mesh must start, which rules out gaps, overlaps and
  // reordering. {0, 6} and {6, 3} cover 9 indices; {0, 3} and {6, 3} fail at sub-mesh 1, because 6
  // is not 3.
  int next = 0;
  for (size_t i = 0; i < subMeshes.size(); ++i) {
    const SubMesh& s = subMeshes[i];
    if (s.start != next || s.count < 0 || s.count % 3 != 0)
      return "sub-mesh " + std::to_string(i) + " does not continue the triangle list in order";
    next += s.count;
  }
  if (!subMeshes.empty() && static_cast<size_t>(next) != triangles.size())
    return "the sub-meshes cover " + std::to_string(next) + " of " +
           std::to_string(triangles.size()) + " indices";
  return {};
}

void Mesh::SetGeometry(std::vector<Vector3> vertices, std::vector<int> triangles,
                       std::vector<Vector3> normals, std::vector<Vector2> uvs,
                       std::vector<SubMesh> subMeshes) {
  if (std::string problem = GeometryProblem(vertices, triangles, normals, uvs, subMeshes);
      !problem.empty())
    throw std::invalid_argument("Mesh " + DebugName() + ": " + problem);
  // Asked now because `normals` is moved away below.
  const bool computeNormals = normals.empty();
  if (uvs.empty()) uvs.resize(vertices.size());
  if (subMeshes.empty() && !triangles.empty())
    subMeshes.push_back({0, static_cast<int>(triangles.size())});
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  normals_ = std::move(normals);
  uvs_ = std::move(uvs);
  subMeshes_ = std::move(subMeshes);
  bounds_ = {};
  if (!vertices_.empty()) {
    // Starts from a vertex, as a box grown from the origin would always include the origin.
    bounds_ = {vertices_[0], vertices_[0]};
    for (const Vector3& v : vertices_) {
      bounds_.min = {std::min(bounds_.min.x, v.x), std::min(bounds_.min.y, v.y),
                     std::min(bounds_.min.z, v.z)};
      bounds_.max = {std::max(bounds_.max.x, v.x), std::max(bounds_.max.y, v.y),
                     std::max(bounds_.max.z, v.z)};
    }
  }
  // Must follow the moves, since it reads the stored vertices and triangles. It raises the
  // revision too, so this path raises it by two; users compare for difference, not for steps.
  if (computeNormals) RecalculateNormals();
  ++revision_;
}

void Mesh::RecalculateNormals() {
  // Summed by vertex index: two vertices at one position with separate indices are not smoothed
  // together, which keeps the edge between them hard.
  std::vector<Vector3> sum(vertices_.size());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const auto a = static_cast<size_t>(triangles_[i]);
    const auto b = static_cast<size_t>(triangles_[i + 1]);
    const auto c = static_cast<size_t>(triangles_[i + 2]);
    // Not normalised: larger triangles weigh more.
    const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sum[a] += n;
    sum[b] += n;
    sum[c] += n;
  }
  for (Vector3& n : sum) {
    n = n.Normalized();
    // A vertex of no triangle (or only degenerate ones) still gets a unit normal.
    if (n == Vector3::Zero()) n = Vector3::Up();
  }
  normals_ = std::move(sum);
  ++revision_;
}

}  // namespace tarn
