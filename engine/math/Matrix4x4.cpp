/*
 * Builds, combines, inverts and takes apart 4x4 transforms that act on column vectors, with the
 * translation in the last column. Indexed access and the matrix product go through one table of
 * member pointers, which fixes the column-major order for both. Determinant and Inverse share a
 * helper that works in double and narrows to float at the end. The projection builders put -z into
 * w, except Ortho, so their results need the divide that MultiplyPoint performs.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/RotationMatrix.h"

namespace engine {

namespace {

// Fields in column-major order, so index = row + 4 * column.
constexpr float Matrix4x4::*kFields[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

}  // namespace

float& Matrix4x4::operator()(int row, int column) {
  // Each index is checked separately because a bad pair can still give a valid sum: row 5, column
  // 0 would silently reach m11.
  if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid matrix index!");
  // The elements are separate members, so the table takes the place of pointer arithmetic: row 1,
  // column 3 is entry 13, m13.
  return this->*kFields[row + column * 4];
}

float& Matrix4x4::operator[](int index) {
  if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
  return this->*kFields[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
  const Matrix4x4& m = *this;
  return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
  const Matrix4x4& m = *this;
  return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
  // A bad column index throws on the first element, before anything has been changed.
  for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
  for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
}

bool Matrix4x4::isIdentity() const {
  const Matrix4x4& m = *this;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The comparison is exact, so a product that only comes close to the identity through
      // rounding gives false.
      if (m(r, c) != (r == c ? 1.0f : 0.0f)) return false;
    }
  }
  return true;
}

// Lengths of the three basis columns carry no sign, so a scale of -2 is reported as 2; skew is not
// separated out either.
Vector3 Matrix4x4::lossyScale() const {
  return {Vector3{m00, m10, m20}.magnitude(), Vector3{m01, m11, m21}.magnitude(),
          Vector3{m02, m12, m22}.magnitude()};
}

// Dividing each basis column by its length removes the scale before conversion. Mirroring changes
// the answer: a pure scale of (1, -1, 1) has x flipped as well, so it comes back as a half turn
// about z, not as no rotation.
Quaternion Matrix4x4::rotation() const {
  Vector3 c0 = Vector3{m00, m10, m20}.normalized();
  Vector3 c1 = Vector3{m01, m11, m21}.normalized();
  Vector3 c2 = Vector3{m02, m12, m22}.normalized();
  // A mirrored basis has no rotation equivalent; flip one axis so the result stays a rotation.
  if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) c0 = -c0;
  return RotationMatrix::FromColumns(c0, c1, c2).ToQuaternion();
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  // The last row gives w, which is 1 for affine transforms and varies with depth for projections.
  // A w of 0 divides by zero and leaves non-finite components.
  float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
  return r * w;
}

// Ignores the last row and saves the division, so it agrees with MultiplyPoint only when that row
// is 0, 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the translation column, as suits directions and offsets; the result keeps the
// matrix's scale.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
          m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
  // Gives the same transform as Translate * Rotate * Scale without two full products: a point is
  // scaled, then rotated, then moved.
  Matrix4x4 r = Rotate(q);
  // Each factor scales a whole column, which applies it along the object's own axis before
  // rotation. Scaling rows would apply it after the rotation.
  r.m00 *= scale.x; r.m10 *= scale.x; r.m20 *= scale.x;
  r.m01 *= scale.y; r.m11 *= scale.y; r.m21 *= scale.y;
  r.m02 *= scale.z; r.m12 *= scale.z; r.m22 *= scale.z;
  r.m03 = position.x;
  r.m13 = position.y;
  r.m23 = position.z;
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  Matrix4x4 r = identity();
  r.m03 = v.x;
  r.m13 = v.y;
  r.m23 = v.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  // Doubling the components once saves repeated factors of 2 below. The formula expects a unit
  // quaternion, as nothing here normalizes q. For a quarter turn about z, z and w are about
  // 0.7071, so zz and wz are 1, m00 is 0 and m10 is 1: x turns into y.
  float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
  float xx = q.x * x, yy = q.y * y, zz = q.z * z;
  float xy = q.x * y, xz = q.x * z, yz = q.y * z;
  float wx = q.w * x, wy = q.w * y, wz = q.w * z;
  // The elements not assigned below keep their default-constructed values, which have to be zero
  // for this to be a rotation. Scale and the projection builders depend on the same thing.
  Matrix4x4 r;
  r.m00 = 1.0f - (yy + zz); r.m10 = xy + wz;          r.m20 = xz - wy;
  r.m01 = xy - wz;          r.m11 = 1.0f - (xx + zz); r.m21 = yz + wx;
  r.m02 = xz + wy;          r.m12 = yz - wx;          r.m22 = 1.0f - (xx + yy);
  r.m33 = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  Matrix4x4 r;
  r.m00 = v.x;
  r.m11 = v.y;
  r.m22 = v.z;
  r.m33 = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Transpose(Matrix4x4 m) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    // m is a separate copy and r is written, so no element is overwritten before it has been read.
    for (int column = 0; column < 4; ++column) r(row, column) = m(column, row);
  }
  return r;
}

namespace {

// Cofactor expansion in double so near-singular transforms keep their precision.
struct Cofactors {
  // Index = column + 4 * row here, the opposite of the field table; inv uses this layout too.
  double a[16];  // row-major copy
  double inv[16];
  double det;

  explicit Cofactors(const Matrix4x4& m) {
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) a[r * 4 + c] = m(r, c);
    }
    // These are the signed cofactors already transposed, so dividing by the determinant is all
    // that is left to get the inverse. For example, inv[4] sits at row 1, column 0 but belongs to
    // a[1] at row 0, column 1.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
             a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
             a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
              a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
              a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first row of a. The matching cofactors form the first column of inv, so
    // they must be filled in before this line.
    det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  }
};

}  // namespace

// Computes all the cofactors although only four enter the determinant, so it costs nearly as much
// as an inverse.
float Matrix4x4::Determinant(Matrix4x4 m) { return static_cast<float>(Cofactors(m).det); }

Matrix4x4 Matrix4x4::Inverse(Matrix4x4 m) {
  Cofactors c(m);
  // A singular matrix, or one whose determinant overflowed or is NaN, gives the zero matrix
  // instead of an error. The test is for exactly zero, so a tiny determinant is still inverted.
  if (c.det == 0.0 || !std::isfinite(c.det)) return zero();
  double invDet = 1.0 / c.det;
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Narrowing to float happens only after the scaling, so the intermediate products keep
      // double precision.
      r(row, column) = static_cast<float>(c.inv[row * 4 + column] * invDet);
    }
  }
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // fov is the full vertical angle in degrees: 90 gives a half angle of 45 and a cotangent of
  // about 1.
  float radians = fov * 0.5f * Mathf::Deg2Rad;
  float cotangent = std::cos(radians) / std::sin(radians);
  float deltaZ = zNear - zFar;
  Matrix4x4 r;
  r.m00 = cotangent / aspect;
  r.m11 = cotangent;
  // Together with the w row, these two terms map z = -zNear to -1 and z = -zFar to 1. With 1 and 3
  // they are -2 and -3, so z = -3 gives 3, and dividing by w = 3 gives 1.
  r.m22 = (zFar + zNear) / deltaZ;
  r.m23 = 2.0f * zNear * zFar / deltaZ;
  // Makes w equal to -z, so points in front of a camera that looks along negative z get a positive
  // w.
  r.m32 = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  // Each pair of bounds must differ, because all three spans are used as divisors.
  float dx = right - left, dy = top - bottom, dz = zFar - zNear;
  Matrix4x4 r = identity();
  // Scale and offset map each range onto -1..1: left 0 and right 10 give 0.2 and -1, so x = 10
  // lands on 1.
  r.m00 = 2.0f / dx;
  r.m03 = -(right + left) / dx;
  r.m11 = 2.0f / dy;
  r.m13 = -(top + bottom) / dy;
  // The minus sign turns the view direction round, so z = -zNear maps to -1 and z = -zFar to 1.
  r.m22 = -2.0f / dz;
  r.m23 = -(zFar + zNear) / dz;
  return r;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r;
  // The four side bounds are measured on the near plane, hence the factor zNear.
  r.m00 = 2.0f * zNear / (right - left);
  // Shifts the view when the bounds are off centre; with left = -right this is 0, as it is in
  // Perspective.
  r.m02 = (right + left) / (right - left);
  r.m11 = 2.0f * zNear / (top - bottom);
  r.m12 = (top + bottom) / (top - bottom);
  r.m22 = -(zFar + zNear) / (zFar - zNear);
  r.m23 = -(2.0f * zFar * zNear) / (zFar - zNear);
  r.m32 = -1.0f;
  return r;
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
  // Plain arrays keep the hot product free of index checks.
  float a[16], b[16], r[16];
  for (int i = 0; i < 16; ++i) {
    a[i] = lhs.*kFields[i];
    b[i] = rhs.*kFields[i];
  }
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      // Sums row `row` of lhs times column `column` of rhs, both stored by column, which is why a
      // steps by 4 and b by 1. Applied to a vector, rhs acts first.
      r[row + column * 4] = a[row] * b[column * 4] + a[row + 4] * b[column * 4 + 1] +
                            a[row + 8] * b[column * 4 + 2] + a[row + 12] * b[column * 4 + 3];
    }
  }
  Matrix4x4 result;
  for (int i = 0; i < 16; ++i) result.*kFields[i] = r[i];
  return result;
}

// Uses the vector's own w and does not divide afterwards, so a projected result is still in
// homogeneous form.
Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
          m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
          m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs) {
  for (int i = 0; i < 4; ++i) {
    // Vector4's inequality decides whether columns differ, so matrices are compared exactly as
    // strictly as vectors are.
    if (lhs.GetColumn(i) != rhs.GetColumn(i)) return false;
  }
  return true;
}

}  // namespace engine
