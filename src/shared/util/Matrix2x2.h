#pragma once

#include "engine/math/Vector2.h"

namespace Talvik::Shared {

// A 2x2 matrix of doubles, row by row (m01 is row 0, column 1), for the
// covariances of the enclosing ellipse.
struct Matrix2x2 {
  double m00 = 0.0;
  double m01 = 0.0;
  double m10 = 0.0;
  double m11 = 0.0;

  constexpr Matrix2x2() = default;
  constexpr Matrix2x2(double m00_, double m01_, double m10_, double m11_)
      : m00(m00_), m01(m01_), m10(m10_), m11(m11_) {}

  static constexpr Matrix2x2 Zero() { return {}; }
  static constexpr Matrix2x2 identity() { return {1.0, 0.0, 0.0, 1.0}; }

  // a * b^T, each product formed in float and then widened.
  static Matrix2x2 OuterProduct(const engine::Vector2& a, const engine::Vector2& b);

  double Determinant() const { return m00 * m11 - m01 * m10; }

  // Raises std::runtime_error("Singular matrix") when the determinant, taken
  // as a float, is below 1e-8 in size.
  Matrix2x2 Inverse() const;

  // Eigenvalues (larger first) and the unit eigenvector of the larger one, for
  // symmetric matrices.
  void EigenDecompose(engine::Vector2& values, engine::Vector2& vector) const;
};

// Computed in double, each component rounded to float.
engine::Vector2 operator*(const Matrix2x2& m, const engine::Vector2& v);
Matrix2x2 operator*(double s, const Matrix2x2& m);
Matrix2x2 operator+(const Matrix2x2& a, const Matrix2x2& b);

}  // namespace Talvik::Shared
