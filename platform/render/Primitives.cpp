#include "platform/render/Primitives.h"

#include <cmath>

namespace tarn {

namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 8;      // per quarter of a sphere, pole to equator

class Builder {
 public:
  int Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
    g_.vertices.push_back(position);
    g_.normals.push_back(normal);
    g_.uvs.push_back(uv);
    return static_cast<int>(g_.vertices.size()) - 1;
  }
  // Orders the corners so that the front faces the way their normals point; degenerate
  // triangles (at a pole) are left out.
  void Triangle(int a, int b, int c) {
    const auto& v = g_.vertices;
    const Vector3 face = Vector3::Cross(v[Index(b)] - v[Index(a)], v[Index(c)] - v[Index(a)]);
    if (face.SqrMagnitude() < 1e-12f) return;
    const auto& n = g_.normals;
    if (Vector3::Dot(face, n[Index(a)] + n[Index(b)] + n[Index(c)]) < 0.0f) std::swap(b, c);
    g_.triangles.insert(g_.triangles.end(), {a, b, c});
  }
  void Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A surface of revolution about y: each profile point is (radius, height) with its
  // normal's (outward, up) parts; v runs from 0 at the first point to 1 at the last.
  struct ProfilePoint {
    float radius;
    float y;
    float normalOut;
    float normalUp;
  };
  void Lathe(const std::vector<ProfilePoint>& profile) {
    const int first = static_cast<int>(g_.vertices.size());
    const int columns = kSegments + 1;
    for (size_t p = 0; p < profile.size(); ++p) {
      const ProfilePoint& q = profile[p];
      for (int s = 0; s <= kSegments; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / kSegments;
        const float cx = std::cos(angle);
        const float sz = std::sin(angle);
        Vertex({q.radius * cx, q.y, q.radius * sz},
               Vector3{q.normalOut * cx, q.normalUp, q.normalOut * sz}.Normalized(),
               {static_cast<float>(s) / kSegments,
                static_cast<float>(p) / static_cast<float>(profile.size() - 1)});
      }
    }
    for (int p = 0; p + 1 < static_cast<int>(profile.size()); ++p)
      for (int s = 0; s < kSegments; ++s) {
        const int a = first + p * columns + s;
        Quad(a, a + 1, a + 1 + columns, a + columns);
      }
  }
  PrimitiveGeometry Take() { return std::move(g_); }

 private:
  static size_t Index(int i) { return static_cast<size_t>(i); }
  PrimitiveGeometry g_;
};

// Quarter-circle rings of a hemisphere of radius 0.5 centred at height `centre`, from
// its pole (up: top pole) to its equator or the other way round.
void Hemisphere(std::vector<Builder::ProfilePoint>& out, float centre, bool upper) {
  for (int i = 0; i <= kRings; ++i) {
    const float t = static_cast<float>(upper ? i : kRings - i) / kRings;
    const float phi = (upper ? 1.0f : -1.0f) * t * kPi * 0.5f;
    out.push_back(
        {0.5f * std::cos(phi), centre + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
  }
}

PrimitiveGeometry Cube() {
  Builder b;
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      const Vector3 n = axes[axis] * sign;
      const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
      const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
      const Vector3 c = n * 0.5f;
      b.Quad(b.Vertex(c - u - v, n, {0, 0}), b.Vertex(c + u - v, n, {1, 0}),
             b.Vertex(c + u + v, n, {1, 1}), b.Vertex(c - u + v, n, {0, 1}));
    }
  return b.Take();
}

PrimitiveGeometry Flat(Vector3 normal, Vector3 u, Vector3 v) {
  Builder b;
  b.Quad(b.Vertex(-u - v, normal, {0, 0}), b.Vertex(u - v, normal, {1, 0}),
         b.Vertex(u + v, normal, {1, 1}), b.Vertex(-u + v, normal, {0, 1}));
  return b.Take();
}

}  // namespace

PrimitiveGeometry BuildPrimitive(PrimitiveType type) {
  Builder b;
  std::vector<Builder::ProfilePoint> profile;
  switch (type) {
    case PrimitiveType::Cube:
      return Cube();
    case PrimitiveType::Plane:
      return Flat(Vector3::Up(), {5, 0, 0}, {0, 0, 5});
    case PrimitiveType::Quad:
      return Flat(Vector3::Back(), {0.5f, 0, 0}, {0, 0.5f, 0});
    case PrimitiveType::Sphere:
      Hemisphere(profile, 0.0f, false);
      profile.pop_back();  // the equator once
      Hemisphere(profile, 0.0f, true);
      b.Lathe(profile);
      break;
    case PrimitiveType::Capsule:
      Hemisphere(profile, -0.5f, false);
      Hemisphere(profile, 0.5f, true);
      b.Lathe(profile);
      break;
    case PrimitiveType::Cylinder:
      b.Lathe({{0.0f, -1.0f, 0.0f, -1.0f}, {0.5f, -1.0f, 0.0f, -1.0f}});
      b.Lathe({{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}});
      b.Lathe({{0.5f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}});
      break;
  }
  return b.Take();
}

}  // namespace tarn
