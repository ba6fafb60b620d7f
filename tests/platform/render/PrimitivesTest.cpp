/*
 * Checks the built-in shapes by geometry alone: size from the bounds, and facing from the order of
 * each triangle's corners. Closed shapes are tested through their signed volume and their normals;
 * the plane and the quad enclose nothing, so their triangles are compared with a known direction
 * instead. The meshes come from Mesh::Primitive, which hands out one shared mesh per engine and
 * type.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Mesh.h"
#include "tests/support/SceneFixture.h"

namespace tarn::test {
namespace {

class PrimitivesTest : public SceneFixture {};

// Signed volume of a closed mesh: positive when every front faces outwards.
float Volume(const Mesh& m) {
  float sum = 0.0f;
  const auto& v = m.Vertices();
  const auto& t = m.Triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vector3 a = v[static_cast<size_t>(t[i])];
    const Vector3 b = v[static_cast<size_t>(t[i + 1])];
    const Vector3 c = v[static_cast<size_t>(t[i + 2])];
    // Each triangle spans a tetrahedron with the origin, whose signed volume is a sixth of this
    // triple product. On a closed mesh the parts outside the body cancel out.
    sum += Vector3::Dot(Vector3::Cross(b - a, c - a), a) / 6.0f;
  }
  return sum;
}

TEST_F(PrimitivesTest, ClosedShapesFaceOutwardsWithTheirSizes) {
  struct Case {
    PrimitiveType type;
    float volume;  // of the faceted shape, close to the smooth one
    Vector3 size;
  };
  const float pi = kPi;
  // The round shapes have radius 0.5. The capsule is a cylinder of height 1 plus two half spheres:
  // 0.785 + 0.524 = 1.309.
  const Case cases[] = {
      {PrimitiveType::Cube, 1.0f, {1, 1, 1}},
      {PrimitiveType::Sphere, pi / 6.0f, {1, 1, 1}},
      {PrimitiveType::Cylinder, pi * 0.25f * 2.0f, {1, 2, 1}},
      {PrimitiveType::Capsule, pi * 0.25f * 1.0f + pi / 6.0f, {1, 2, 1}},
  };
  for (const Case& c : cases) {
    const Mesh& m = Mesh::Primitive(engine, c.type);
    // The 3% leaves room for flat facets. A shape turned inside out gives a negative volume and
    // fails.
    EXPECT_NEAR(Volume(m), c.volume, c.volume * 0.03f) << m.DebugName();
    EXPECT_TRUE(Approximately(m.GetBounds().Size(), c.size, 1e-4f)) << m.DebugName();
    // Each triangle's front agrees with its corners' normals.
    const auto& v = m.Vertices();
    const auto& t = m.Triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
      const auto a = static_cast<size_t>(t[i]);
      const auto b = static_cast<size_t>(t[i + 1]);
      const auto k = static_cast<size_t>(t[i + 2]);
      const Vector3 face = Vector3::Cross(v[b] - v[a], v[k] - v[a]);
      ASSERT_GT(Vector3::Dot(face, m.Normals()[a]), 0.0f) << m.DebugName() << " " << i / 3;
    }
  }
}

TEST_F(PrimitivesTest, FlatShapesFaceTheirWayAndPrimitivesAreShared) {
  const Mesh& plane = Mesh::Primitive(engine, PrimitiveType::Plane);
  const Mesh& quad = Mesh::Primitive(engine, PrimitiveType::Quad);
  EXPECT_EQ(plane.GetBounds().Size(), (Vector3{10, 0, 10}));
  EXPECT_EQ(quad.GetBounds().Size(), (Vector3{1, 1, 0}));
  for (const auto& [mesh, normal] : {std::pair{&plane, Vector3::Up()}, {&quad, Vector3::Back()}}) {
    const auto& v = mesh->Vertices();
    const auto& t = mesh->Triangles();
    ASSERT_EQ(t.size(), 6u);
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vector3 a = v[static_cast<size_t>(t[i])];
      const Vector3 face = Vector3::Cross(v[static_cast<size_t>(t[i + 1])] - a,
                                          v[static_cast<size_t>(t[i + 2])] - a);
      EXPECT_TRUE(Approximately(face.Normalized(), normal, 1e-5f)) << mesh->DebugName();
    }
  }
  // Compares addresses: asking again must return the same mesh, not an equal one.
  EXPECT_EQ(&Mesh::Primitive(engine, PrimitiveType::Quad), &quad);
  EXPECT_EQ(quad.DebugName(), "quad");
}

}  // namespace
}  // namespace tarn::test
