#include "src/shared/util/Matrix2x2.h"

#include <cmath>
#include <stdexcept>

#include "src/shared/util/NarrowToFloat.h"

namespace Talvik::Shared {

Matrix2x2 Matrix2x2::OuterProduct(const engine::Vector2& a, const engine::Vector2& b) {
  return {a.x * b.x, a.x * b.y, a.y * b.x, a.y * b.y};
}

Matrix2x2 Matrix2x2::Inverse() const {
  const double det = Determinant();
  // Tested on the float value: a determinant that rounds below the threshold
  // counts as singular even where the double would not.
  if (std::fabs(NarrowToFloat(det)) < 1e-8f) {
    throw std::runtime_error("Singular matrix");
  }
  return (1.0 / det) * Matrix2x2(m11, -m01, -m10, m00);
}

void Matrix2x2::EigenDecompose(engine::Vector2& values, engine::Vector2& vector) const {
  const double trace = m00 + m11;
  const double det = Determinant();
  // For a symmetric matrix the discriminant is (m00 - m11)^2 + 4 m01^2 >= 0;
  // rounding can push it just below zero for near-circular spreads, and its
  // square root would then make the whole ellipse NaN.
  float discriminant = NarrowToFloat(trace * trace - 4.0 * det);
  if (discriminant < 0.0f) discriminant = 0.0f;
  const float s = std::sqrt(discriminant);
  const double lambda1 = (trace + s) / 2.0;
  const double lambda2 = (trace - s) / 2.0;

  const float offDiagonal = NarrowToFloat(m01);
  engine::Vector2 v;
  if (std::fabs(offDiagonal) > 1e-6f) {
    v = engine::Vector2(NarrowToFloat(lambda1 - m11), offDiagonal);
  } else if (std::fabs(NarrowToFloat(lambda1 - m00)) > 1e-6f) {
    v = engine::Vector2(offDiagonal, NarrowToFloat(lambda1 - m00));
  } else {
    v = engine::Vector2(1.0f, 0.0f);
  }
  v = v.normalized();

  if (lambda1 >= lambda2) {
    values = engine::Vector2(NarrowToFloat(lambda1), NarrowToFloat(lambda2));
    vector = v;
  } else {
    values = engine::Vector2(NarrowToFloat(lambda2), NarrowToFloat(lambda1));
    vector = engine::Vector2(-v.y, v.x);
  }
}

engine::Vector2 operator*(const Matrix2x2& m, const engine::Vector2& v) {
  return {NarrowToFloat(m.m00 * v.x + m.m01 * v.y), NarrowToFloat(m.m10 * v.x + m.m11 * v.y)};
}

Matrix2x2 operator*(double s, const Matrix2x2& m) {
  return {s * m.m00, s * m.m01, s * m.m10, s * m.m11};
}

Matrix2x2 operator+(const Matrix2x2& a, const Matrix2x2& b) {
  return {a.m00 + b.m00, a.m01 + b.m01, a.m10 + b.m10, a.m11 + b.m11};
}

}  // namespace Talvik::Shared
