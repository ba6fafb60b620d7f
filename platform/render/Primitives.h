#pragma once
// Primitives: the geometry of the built-in meshes (see PrimitiveType for their sizes).

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace tarn {

struct PrimitiveGeometry {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
};

PrimitiveGeometry BuildPrimitive(PrimitiveType type);

}  // namespace tarn
