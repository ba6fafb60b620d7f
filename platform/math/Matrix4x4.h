#pragma once
// Matrix4x4: a 4 x 4 float matrix in column-major order (m[column * 4 + row]), acting on
// column vectors: p' = M * p. Column-major so that it can be handed to a graphics API as
// it is.

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace tarn {

struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 Identity() { return {}; }
  /// Scales, then rotates, then translates.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  /// The inverse of a rotation and a translation (a camera's world-to-view matrix).
  static Matrix4x4 InverseRigid(Vector3 position, Quaternion rotation);
  /// A projection for a view looking along +z (y up, x right) into clip space whose
  /// depth runs from -1 at `nearPlane` to 1 at `farPlane`. Degrees; near > 0, far > near.
  static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane,
                               float farPlane);

  float operator()(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
  float& operator()(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }

  /// The point transformed with w = 1 (no division by the result's w).
  Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  /// The direction transformed without the translation.
  Vector3 MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace tarn
