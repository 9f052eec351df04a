/*
 * Stores a 4x4 float matrix by columns and declares what is done with it: element, row and column
 * access, building from translation, rotation and scale, inversion and projection. Members such as
 * inverse() and determinant() pass a copy of the matrix to the static function of the same purpose
 * and leave the object unchanged. SetTRS and the row, column and element accessors are the ways to
 * write through the interface, beside the public fields themselves.
 */
#pragma once

#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

// Column-major 4x4 matrix; field m<row><col>. Multiplies column vectors (M * v).
struct Matrix4x4 {
  // Declared column by column, so the order in memory is the column-major index row + 4 * column;
  // m12, for example, is element 9. The zero defaults make a default-constructed matrix the zero
  // matrix, not the identity.
  float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
  float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
  float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
  float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

  constexpr Matrix4x4() = default;
  // Each argument is a column, not a row. Passing {5, 6, 7, 1} as column3 sets m03, m13 and m23,
  // and GetPosition() then returns (5, 6, 7).
  constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
      : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w),
        m01(column1.x), m11(column1.y), m21(column1.z), m31(column1.w),
        m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
        m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  }

  // Element by (row, column); throws std::out_of_range outside 0..3.
  float& operator()(int row, int column);
  // Shares the bounds check of the non-const overload, which must therefore never modify the
  // matrix; the element is returned as a copy.
  float operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }
  // Element by column-major index 0..15.
  float& operator[](int index);
  float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, Vector4 column);
  void SetRow(int index, Vector4 row);
  // Reads the translation column as it stands, without dividing by m33.
  Vector3 GetPosition() const { return {m03, m13, m23}; }

  Matrix4x4 inverse() const { return Inverse(*this); }
  Matrix4x4 transpose() const { return Transpose(*this); }
  float determinant() const { return Determinant(*this); }
  bool isIdentity() const;
  // Rotation of the upper 3x3 after removing scale.
  Quaternion rotation() const;
  // Column lengths of the upper 3x3.
  Vector3 lossyScale() const;

  Vector3 MultiplyPoint(Vector3 point) const;
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  Vector3 MultiplyVector(Vector3 vector) const;

  // Replaces all sixteen elements, so nothing of the earlier matrix survives. Inside this body the
  // parameter hides the member function rotation().
  void SetTRS(Vector3 position, Quaternion rotation, Vector3 scale) { *this = TRS(position, rotation, scale); }

  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 vector);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 vector);
  // The zero matrix when m is singular.
  static Matrix4x4 Inverse(Matrix4x4 m);
  static Matrix4x4 Transpose(Matrix4x4 m);
  static float Determinant(Matrix4x4 m);
  // GL-style projections: view space looks down -z, clip z in [-1, 1].
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
};

// With column vectors the right-hand factor acts first: (A * B) * v equals A * (B * v), up to
// rounding.
Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
Vector4 operator*(const Matrix4x4& lhs, Vector4 vector);
bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs);
inline bool operator!=(const Matrix4x4& lhs, const Matrix4x4& rhs) { return !(lhs == rhs); }

}  // namespace engine
