/*
 * Builds the transforms a camera and its objects need and multiplies them. TRS and InverseRigid
 * share RotationColumns, and the array literals here list the matrix column by column.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace tarn {

namespace {

// The rotation's columns: where it sends the x, y and z axes (of a unit quaternion).
void RotationColumns(Quaternion q, Vector3& x, Vector3& y, Vector3& z) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  x = {1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy)};
  y = {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx)};
  z = {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy)};
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Vector3 x;
  Vector3 y;
  Vector3 z;
  RotationColumns(rotation, x, y, z);
  // Scaling whole columns applies the scale along the object's own axes, before the rotation.
  x *= scale.x;
  y *= scale.y;
  z *= scale.z;
  Matrix4x4 r;
  r.m = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
         z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
  return r;
}

Matrix4x4 Matrix4x4::InverseRigid(Vector3 position, Quaternion rotation) {
  Vector3 x;
  Vector3 y;
  Vector3 z;
  RotationColumns(rotation, x, y, z);
  // The transpose of the rotation, and the translation taken back through it.
  Matrix4x4 r;
  r.m = {x.x,
         y.x,
         z.x,
         0,
         x.y,
         y.y,
         z.y,
         0,
         x.z,
         y.z,
         z.z,
         0,
         -Vector3::Dot(x, position),
         -Vector3::Dot(y, position),
         -Vector3::Dot(z, position),
         1};
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane,
                                 float farPlane) {
  const float f = 1.0f / std::tan(fieldOfViewDegrees * 0.5f * kDeg2Rad);
  Matrix4x4 r;
  // Clears the default identity, whose last 1 would otherwise be added to w.
  r.m = {};
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // These two terms map depth to -1..1 after the division by w. With near 1 and far 3 they are 2
  // and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
  r(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  r(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  // Copies view z into w, so the later division shrinks distant things.
  r(3, 2) = 1.0f;
  return r;
}

// The product applies b first and then a, so a projection goes to the left of a view matrix.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, c);
      r(row, c) = s;
    }
  return r;
}

}  // namespace tarn
