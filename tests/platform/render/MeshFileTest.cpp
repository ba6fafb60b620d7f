/*
 * Tests the OBJ reader on its own and then the meshes that scenes and code get from it. The first
 * tests pass text straight to MeshFile::Parse and look at the returned geometry and the problem
 * list, where a problem's path holds the line number. The later ones use the scene fixture to
 * follow mesh files through content loading and checking, and to try Mesh::SetGeometry directly.
 * Throughout, bad input must give no partial result: a failed parse returns no triangles, and a
 * refused SetGeometry leaves the mesh as it was.
 */
#include "platform/render/MeshFile.h"

#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

// One faulty statement and the report expected for it. The text is a std::string because one case
// holds a zero byte, and it may span two lines. The message need only be part of the reported one.
struct BadLine {
  std::string text;
  const char* line;
  const char* message;
};

// A negative index counts back from the last position read: with two read, -1 is the second, -2
// the first, and -3 falls before the start. In the case with two lines, the face uses the refused
// normal and must not add a second problem.
TEST(MeshFileTest, EveryBadLineIsReportedWithItsNumberAndNoMeshIsMade) {
  const BadLine cases[] = {
      {"v 1 2", "line 3", "a position needs 3 numbers and an optional fourth (x y z [w])"},
      {"v 0 0 0 1 5", "line 3", "a position needs 3 numbers and an optional fourth (x y z [w])"},
      {"v 1 two 3", "line 3", "\"two\" is not a finite number"},
      {"v 1 nan 3", "line 3", "\"nan\" is not a finite number"},
      {"vn 1 0", "line 3", "a normal needs 3 numbers"},
      {"vn 0 0 0", "line 3", "a normal of length 0 has no direction"},
      {"vn 0 -0 0\nf 1//1 2//1 1//1", "line 3", "a normal of length 0 has no direction"},
      {"vt", "line 3", "a texture coordinate needs 1 to 3 numbers"},
      {"f 1 2", "line 3", "a face needs at least 3 corners"},
      {"f 1 2 9", "line 3", "position index 9 is outside the 2 read so far"},
      {"f 1 2 -3", "line 3", "position index -3 is outside the 2 read so far"},
      {"f 1 2 0", "line 3", "\"0\" is not a position index"},
      {"f 1/1 2 1", "line 3", "texture coordinate index 1 is outside the 0 read so far"},
      {"f 1//4 2 1", "line 3", "normal index 4 is outside the 0 read so far"},
      {"f 1/2/3/4 2 1", "line 3", "has more than 3 parts"},
      {"curv 0 1", "line 3", "unsupported statement \"curv\""},
      // Control bytes of the file are escaped, never echoed.
      {std::string("f 1 2 1\0garbage", 15), "line 3",
       "\"1\\u0000garbage\" is not a position index"},
      {"f 1 2 \"\x1b[2J", "line 3", "\"\\\"\\u001b[2J\" is not a position index"},
  };
  for (const BadLine& c : cases) {
    ProblemList problems;
    const std::string text = "v 0 0 0\nv 1 0 0\n" + c.text + "\nf 1 2 1\n";
    const MeshFile::Geometry g = MeshFile::Parse(text, "meshes/Bad.obj", problems);
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_EQ(problems[0].file, "meshes/Bad.obj");
    EXPECT_EQ(problems[0].path, c.line) << c.text;
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos)
        << c.text << ": " << problems[0].message;
    EXPECT_TRUE(g.triangles.empty()) << c.text;
  }
  // No single line is at fault here, yet a file that yields no faces is still a problem.
  ProblemList problems;
  MeshFile::Parse("# nothing\nv 0 0 0\n", "meshes/Empty.obj", problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].message, "the file has no faces");
}

// Each text ends in an unsupported statement, which would add a second problem if reading went on.
// Exactly one problem therefore shows that the reader stopped at the limit.
TEST(MeshFileTest, LimitsStopReadingAtTheLineThatPassesThem) {
  const struct {
    const char* text;
    const char* line;
    const char* message;
  } cases[] = {
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3 3\nf 1 2 3\ncurv", "line 5", "more than 2 triangles"},
      // One face of many corners is refused from its word count.
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3 1 2 3 1 2 3 1 2 3\ncurv", "line 4",
       "more than 2 triangles"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\ncurv", "line 4", "more than 3 positions"},
      {"vn 0 0 1\nvn 0 1 0\nvn 1 0 0\nvn 1 1 0\ncurv", "line 4", "more than 3 normals"},
      {"vt 0\nvt 1\nvt 2\nvt 3\ncurv", "line 4", "more than 3 texture coordinates"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0\nf 1 2 3\nf 1/1 2 3\ncurv", "line 6",
       "more than 3 vertices"},
  };
  for (const auto& c : cases) {
    ProblemList problems;
    const MeshFile::Geometry g =
        MeshFile::Parse(c.text, "meshes/Big.obj", problems, MeshFile::Limits{3, 2});
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_EQ(problems[0].path, c.line) << c.text;
    EXPECT_EQ(problems[0].message,
              std::string(c.message) + ": a mesh file holds at most 3 vertices and 2 triangles")
        << c.text;
    EXPECT_TRUE(g.triangles.empty()) << c.text;
  }
  // Reaching a limit exactly is allowed: this quad repeats a corner, so it makes 2 triangles from
  // 3 vertices.
  ProblemList problems;
  MeshFile::Parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3 3\n", "meshes/Fits.obj", problems,
                  MeshFile::Limits{3, 2});
  EXPECT_TRUE(problems.empty());
}

TEST(MeshFileTest, PolygonsFanOutMirroredWithSharedCornersAndMaterialRuns) {
  // A quad and a triangle in the right-handed, counter-clockwise form tools write, facing
  // -z; the second face uses negative indices, shares two corners and has its own material.
  const char* text =
      "o tile  # ignored\n"
      "mtllib tile.mtl\n"
      "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
      "vt 0 0\nvt 1 1\n"
      "vn 0 0 -1\n"
      "usemtl a\n"
      "f 1/1/1 4/2/1 3/2/1 2/1/1\n"
      "usemtl b\n"
      "s off\n"
      "f -4/-2/-1 -2/-1/-1 -3/-1/-1\n";
  ProblemList problems;
  // The negative indices resolve to 1/1/1, 3/2/1 and 2/2/1. The first two match corners of the
  // quad, while the third differs from its 2/1/1 in the texture coordinate, so there are 4 + 1 = 5
  // vertices.
  const MeshFile::Geometry g = MeshFile::Parse(text, "meshes/Tile.obj", problems);
  ASSERT_TRUE(problems.empty()) << problems[0].ToString();
  // The quad fans into 2 triangles and the second face adds 1, so there are 9 indices. Each
  // submesh is a start and a count in that list, not in triangles.
  EXPECT_EQ(g.triangles.size(), 9u);
  ASSERT_EQ(g.subMeshes.size(), 2u);
  EXPECT_EQ(g.subMeshes[0], (Mesh::SubMesh{0, 6}));
  EXPECT_EQ(g.subMeshes[1], (Mesh::SubMesh{6, 3}));
  // Corners with equal position, uv and normal are one vertex.
  EXPECT_EQ(g.vertices.size(), 5u);
  EXPECT_EQ(g.vertices[0], (Vector3{1, -1, 0}));  // x negated
  // Negating x alone would flip the winding: for the quad's corners 1, 4, 3 the z of the cross
  // product would go from -4 to +4. The corner order has to be reversed too for this to stay
  // negative.
  for (size_t i = 0; i < g.triangles.size(); i += 3) {
    const Vector3 a = g.vertices[static_cast<size_t>(g.triangles[i])];
    const Vector3 b = g.vertices[static_cast<size_t>(g.triangles[i + 1])];
    const Vector3 c = g.vertices[static_cast<size_t>(g.triangles[i + 2])];
    // Still facing -z, as the file's normal says: the front stays the front.
    EXPECT_LT(Vector3::Cross(b - a, c - a).z, 0.0f) << "triangle " << i / 3;
  }
  // The normal has no x part, so mirroring leaves it unchanged.
  EXPECT_EQ(g.normals[0], (Vector3{0, 0, -1}));
}

// Only the first corner names a normal. The parser then drops them all and does not return a
// half-filled list; SetGeometry without normals ends up with one per vertex, as the last test
// shows.
TEST(MeshFileTest, WithoutNormalsOnEveryCornerTheyAreComputed) {
  ProblemList problems;
  const MeshFile::Geometry g =
      MeshFile::Parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2 3\n", "m.obj", problems);
  ASSERT_TRUE(problems.empty());
  EXPECT_TRUE(g.normals.empty());
}

class MeshAssetTest : public SceneFixture {};

TEST_F(MeshAssetTest, ScenesNameMeshFilesAndPrimitivesAndCheckReportsBrokenFiles) {
  content.Write("meshes/Tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  content.Write("meshes/sub/Broken.obj", "v 0 0 0\nf 1 1\n");
  content.Write("scenes/Main.json", R"({"objects": [
    {"name": "a", "components": [{"type": "MeshFilter", "mesh": "meshes/Tri.obj"}]},
    {"name": "b", "components": [{"type": "MeshFilter", "mesh": "capsule"}]}]})");
  // This scene is only checked, not loaded. Its three references fail differently: a file that
  // does not exist, a word that is neither a primitive nor a file, and a file with the wrong
  // ending.
  content.Write("scenes/Bad.json", R"({"objects": [
    {"name": "c", "components": [{"type": "MeshFilter", "mesh": "meshes/Missing.obj"}]},
    {"name": "d", "components": [{"type": "MeshFilter", "mesh": "cubee"}]},
    {"name": "e", "components": [{"type": "MeshFilter", "mesh": "meshes/Tri.txt"}]}]})");
  // An OBJ by its content, but not by its name.
  content.Write("meshes/Tri.txt", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  content.WriteBuild({"Main", "Bad"});
  Content& c = UseContent();
  ASSERT_TRUE(engine.LoadSceneNow("Main")) << ErrorText();
  const Mesh* tri = engine.Find("a")->GetComponent<MeshFilter>()->GetMesh();
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->DebugName(), "meshes/Tri.obj");
  EXPECT_EQ(tri->Triangles().size(), 3u);
  // Comparing addresses shows that the scene shares the engine's one capsule mesh and gets no
  // copy.
  EXPECT_EQ(engine.Find("b")->GetComponent<MeshFilter>()->GetMesh(),
            &Mesh::Primitive(engine, PrimitiveType::Capsule));

  Engine scratch;
  std::string all;
  for (const Problem& p : c.CheckAll(scratch)) all += p.ToString() + "\n";
  EXPECT_NE(all.find("meshes/Missing.obj: file not found"), std::string::npos) << all;
  EXPECT_NE(all.find("/objects/0/components/0/mesh: \"meshes/Missing.obj\": asset"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("/objects/1/components/0/mesh: a reference is"), std::string::npos) << all;
  EXPECT_NE(all.find("meshes/Tri.txt: a mesh is an OBJ file ending in .obj"), std::string::npos)
      << all;
  EXPECT_NE(all.find("/objects/2/components/0/mesh: \"meshes/Tri.txt\": asset"), std::string::npos)
      << all;
  // A check decodes every file and keeps none of it, so that it holds one file at a time.
  Content checked(c.Root());
  Engine checker;
  // This has to come before the asset is requested, since the request below relies on the folder
  // having been through a check. The list is not empty because the broken files are still there.
  ASSERT_FALSE(checked.CheckAll(checker).empty());
  ProblemList none;
  // The mesh object itself must exist, so that its empty geometry means the data was dropped, not
  // that reading failed.
  const auto* kept = dynamic_cast<Mesh*>(checked.SourcedAsset("meshes/Tri.obj", checker, none));
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->Vertices().empty());
  EXPECT_TRUE(kept->Triangles().empty());
  // Read though no scene names it.
  EXPECT_NE(all.find("meshes/sub/Broken.obj: line 2: a face needs at least 3 corners"),
            std::string::npos)
      << all;
}

TEST_F(MeshAssetTest, GeometryFromCodeIsCheckedAndKeepsTheOldOnAProblem) {
  Mesh& mesh = engine.CreateAsset<Mesh>("made");
  mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
  // Taken after the first successful call, so that a change seen later could only come from the
  // refused ones.
  const uint32_t revision = mesh.Revision();
  EXPECT_EQ(mesh.Normals().size(), 3u);
  EXPECT_EQ(mesh.GetBounds().max, (Vector3{1, 1, 0}));
  // The refused calls are, in order: indices 1 and 2 with a single vertex, one normal for three
  // vertices, and a submesh of 6 indices where only 3 exist.
  EXPECT_THROW(mesh.SetGeometry({{0, 0, 0}}, {0, 1, 2}), std::invalid_argument);
  EXPECT_THROW(mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{0, 0, 1}}),
               std::invalid_argument);
  EXPECT_THROW(mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {}, {}, {{0, 6}}),
               std::invalid_argument);
  // An unchanged revision shows that a refused call does not even pass for an update.
  EXPECT_EQ(mesh.Revision(), revision);
  EXPECT_EQ(mesh.Triangles().size(), 3u);
}

}  // namespace
}  // namespace tarn::test
