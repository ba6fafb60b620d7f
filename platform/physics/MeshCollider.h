#pragma once
// MeshCollider: a shape made of authored triangles, in the object's axes and scaled by
// its transform. Convex: the convex hull of the vertices the triangles use (grown by
// 1 cm of contact margin), which may move with a dynamic body. Not convex: the triangles
// themselves, for a collider with no body or on a kinematic one; on a dynamic body its convex hull
// stands in and an error is logged, as a concave shape cannot be given a mass.
//
// Without authored vertices and triangles it takes the mesh of its object's MeshFilter
// (and follows that mesh's changes); with neither it has no triangles.
//
// A bad mesh (index count not a multiple of 3, an index out of range, a vertex not
// finite, no triangle) is a problem of the content file when authored (loading and
// --check), and is logged with the object named when the collider joins the world or
// its mesh changes (SetMesh); until it is fixed the collider takes part in nothing. A
// collider authored with neither vertices nor triangles is left to code to give it one.

#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace tarn {

class Mesh;

class MeshCollider final : public Collider {
  TARN_KIND(MeshCollider, Collider)

 public:
  /// Local positions, world units before scale: the authored ones, else the filter's.
  const std::vector<Vector3>& Vertices() const;
  /// Three vertex indices per triangle, likewise.
  const std::vector<int>& Triangles() const;
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

  ColliderShape Shape() const override;

  /// The most bad entries of one array that MeshProblems names one by one; the rest are
  /// counted in a last "and N more" problem.
  static constexpr size_t kMaxProblemsPerArray = 20;
  /// What is wrong with the mesh, every bad index and vertex; none when it can be built.
  static std::vector<std::string> MeshProblems(const std::vector<Vector3>& vertices,
                                               const std::vector<int>& triangles);

 private:
  std::vector<std::string> AuthoredProblems() const;
  /// The filter's mesh when this collider has no geometry of its own.
  const Mesh* FilterMesh() const;

  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
  uint32_t revision_ = 0;
};

}  // namespace tarn
