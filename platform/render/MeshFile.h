#pragma once
// MeshFile: Wavefront OBJ files of content/meshes/ read into meshes. The supported subset:
//   v X Y Z [W]          a position (W is ignored)
//   vt U [V [W]]         a texture coordinate (V defaults to 0, W is ignored)
//   vn X Y Z             a normal (normalised when read)
//   f A B C ...          a polygon of 3 or more corners, each V, V/T, V//N or V/T/N with
//                        1-based indices, or negative ones counting back from the last
//                        element read; polygons are split into a fan of triangles
//   usemtl NAME          starts a new sub-mesh (drawn with the renderer's next material)
//   o, g, s, mtllib      accepted and ignored;  # starts a comment
// Anything else is a problem. OBJ files are right-handed with counter-clockwise front faces
// (what modelling tools export); reading negates x and reverses each face's corners, which
// gives this engine's left-handed, clockwise-front form with the model looking as it did in
// the tool. Without normals on every corner, smooth normals are computed.
// A file holds at most kMaxVertices vertices (and as many positions, texture coordinates
// and normals) and kMaxTriangles triangles: at the limits its mesh takes about 44 MB
// (32 bytes a vertex, 12 a triangle). Reading stops at the line that passes one.
// Every problem names the file and the line; a file with problems gives no mesh.

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Problem.h"
#include "platform/render/Mesh.h"

namespace tarn {

class Content;
class Engine;

class MeshFile {
 public:
  struct Geometry {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  ///< empty when some corner had none
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    std::vector<Mesh::SubMesh> subMeshes;
  };

  static constexpr size_t kMaxVertices = 1'000'000;
  static constexpr size_t kMaxTriangles = 1'000'000;
  struct Limits {
    size_t vertices = kMaxVertices;
    size_t triangles = kMaxTriangles;
  };

  /// Reads OBJ text; problems are reported as (`file`, "line N", message).
  static Geometry Parse(std::string_view text, const std::string& file, ProblemList& problems);
  /// The same with other limits than the file's (tests reach them with small files).
  static Geometry Parse(std::string_view text, const std::string& file, ProblemList& problems,
                        Limits limits);
  /// Reads `ref` ("meshes/NAME.obj") of `content` into a new mesh of `engine`; null on
  /// problems. While the content is checked (Content::DecodedData::Dropped) the mesh is
  /// left without its geometry.
  static Mesh* Load(const Content& content, Engine& engine, const std::string& ref,
                    ProblemList& problems);
};

}  // namespace tarn
