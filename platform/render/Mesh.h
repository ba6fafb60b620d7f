#pragma once
// Mesh: triangle geometry in its object's local space, shared by the filters that show it
// and the colliders built from it. A mesh comes from a built-in primitive named in authored
// data ("cube", "sphere", "capsule", "cylinder", "plane", "quad"), from a Wavefront OBJ file
// of content/meshes/ (MeshFile), or from game code (SetGeometry).
//
// A triangle's front is the side from which its corners a, b, c are seen clockwise; the
// cross product (b - a) x (c - a) points out of the front. Back faces are not drawn.
// Geometry is always valid: every index is inside the vertices, normals and uvs are either
// empty or one per vertex, and sub-meshes cover the triangle list in order.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/EnumTraits.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace tarn {

/// The built-in shapes, each centred on its object: cube 1 x 1 x 1; sphere of diameter 1;
/// capsule and cylinder of diameter 1 and height 2 along y; plane 10 x 10 in x and z
/// facing +y; quad 1 x 1 in x and y facing -z (towards a camera looking along +z).
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
TARN_ENUM(PrimitiveType, {"cube", PrimitiveType::Cube}, {"sphere", PrimitiveType::Sphere},
          {"capsule", PrimitiveType::Capsule}, {"cylinder", PrimitiveType::Cylinder},
          {"plane", PrimitiveType::Plane}, {"quad", PrimitiveType::Quad});

class Mesh final : public DataAsset {
  TARN_KIND(Mesh, DataAsset)

 public:
  /// A run of the triangle list drawn with one material: `count` indices from `start`.
  struct SubMesh {
    int start = 0;
    int count = 0;
    friend bool operator==(const SubMesh&, const SubMesh&) = default;
  };

  /// The shared primitive of `engine` (made on first use, kept while the engine lives).
  static Mesh& Primitive(Engine& engine, PrimitiveType type);

  /// Local positions, world units before the object's scale.
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  /// Unit normals, one per vertex.
  const std::vector<Vector3>& Normals() const { return normals_; }
  /// Texture coordinates, one per vertex ((0, 0) bottom-left of the texture).
  const std::vector<Vector2>& Uvs() const { return uvs_; }
  /// Three vertex indices per triangle.
  const std::vector<int>& Triangles() const { return triangles_; }
  /// At least one while there are triangles; a renderer's material i draws sub-mesh i.
  const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
  /// The box around the vertices (zero size at the origin without vertices).
  const Bounds& GetBounds() const { return bounds_; }
  /// Raised by every change of the geometry.
  uint32_t Revision() const { return revision_; }

  /// Replaces the geometry. Empty normals are computed from the triangles; empty uvs are
  /// all (0, 0); empty sub-meshes are one covering every triangle. Throws
  /// std::invalid_argument naming what is wrong (GeometryProblem) and keeps the old
  /// geometry.
  void SetGeometry(std::vector<Vector3> vertices, std::vector<int> triangles,
                   std::vector<Vector3> normals = {}, std::vector<Vector2> uvs = {},
                   std::vector<SubMesh> subMeshes = {});
  /// Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
  void RecalculateNormals();

  /// What SetGeometry would refuse in these lists, or empty.
  static std::string GeometryProblem(const std::vector<Vector3>& vertices,
                                     const std::vector<int>& triangles,
                                     const std::vector<Vector3>& normals,
                                     const std::vector<Vector2>& uvs,
                                     const std::vector<SubMesh>& subMeshes);

  /// The primitive's name or the file it was read from ("cube", "meshes/Rock.obj").
  std::string DebugName() const override { return source_.empty() ? Name() : source_; }
  void SetSource(std::string source) { source_ = std::move(source); }

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<int> triangles_;
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
  uint32_t revision_ = 0;
  std::string source_;
};

}  // namespace tarn
