/*
 * Checks a 2x2 matrix of doubles: inverse, products and the eigen decomposition, whose vectors are
 * in float. The inverse refuses a matrix with a determinant close to zero by throwing, and the
 * cases sit on both sides of that limit. The decomposition returns both eigenvalues, larger first,
 * but only the unit vector of the larger one.
 */
#include "src/shared/util/Matrix2x2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace Talvik::Shared {
namespace {

using engine::Vector2;

TEST(Matrix2x2Test, InverseOfRegularMatrices) {
  const struct {
    Matrix2x2 m, inverse;
  } cases[] = {
      {{2, 0, 0, 4}, {0.5, 0, 0, 0.25}},
      {{4, 7, 2, 6}, {0.6, -0.7, -0.2, 0.4}},
      {Matrix2x2::identity(), Matrix2x2::identity()},
      // det 1.5e-8: small but above the float threshold.
      {{1e-4, 0, 0, 1.5e-4}, {1e4, 0, 0, 1e4 / 1.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m.m00);
    const Matrix2x2 inverse = c.m.Inverse();
    // The tolerance grows with the expected entry, since entries reach 1e4 here, and the small
    // constant keeps it above zero where the expected entry is 0.
    EXPECT_NEAR(inverse.m00, c.inverse.m00, 1e-9 * std::fabs(c.inverse.m00) + 1e-12);
    EXPECT_NEAR(inverse.m01, c.inverse.m01, 1e-9 * std::fabs(c.inverse.m01) + 1e-12);
    EXPECT_NEAR(inverse.m10, c.inverse.m10, 1e-9 * std::fabs(c.inverse.m10) + 1e-12);
    EXPECT_NEAR(inverse.m11, c.inverse.m11, 1e-9 * std::fabs(c.inverse.m11) + 1e-12);
  }
}

TEST(Matrix2x2Test, InverseRefusesSingularMatrices) {
  // Only the first two have a determinant of exactly zero (1 * 4 - 2 * 2 for the first). The
  // others are invertible on paper but too close to zero to be accepted.
  const Matrix2x2 singular[] = {
      {1, 2, 2, 4},
      Matrix2x2::Zero(),
      {5e-5, 0, 0, 1e-4},  // det 5e-9 in double
      {1e-9, 0, 0, 1},
  };
  for (const Matrix2x2& m : singular) {
    SCOPED_TRACE(m.m00);
    try {
      (void)m.Inverse();
      // Reached only if Inverse returned normally. The message is an ordinary test failure and no
      // exception, so the handler below does not swallow it.
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Singular matrix");
    }
  }
}

TEST(Matrix2x2Test, ProductsAndSums) {
  // The first vector supplies the rows and the second the columns, so m01 is 1 * 4 and m10 is 2 *
  // 3. Swapped arguments would exchange these two.
  const Matrix2x2 outer = Matrix2x2::OuterProduct(Vector2(1, 2), Vector2(3, 4));
  EXPECT_EQ(outer.m00, 3.0);
  EXPECT_EQ(outer.m01, 4.0);
  EXPECT_EQ(outer.m10, 6.0);
  EXPECT_EQ(outer.m11, 8.0);
  // The products are formed in float.
  EXPECT_EQ(Matrix2x2::OuterProduct(Vector2(0.1f, 0), Vector2(0.1f, 0)).m00,
            static_cast<double>(0.1f * 0.1f));

  // The rows multiply the vector: 1 - 2 = -1 and 3 - 4 = -1.
  const Vector2 v = Matrix2x2(1, 2, 3, 4) * Vector2(1, -1);
  EXPECT_EQ(v.x, -1.0f);
  EXPECT_EQ(v.y, -1.0f);

  const Matrix2x2 sum = 2.0 * Matrix2x2(1, 2, 3, 4) + Matrix2x2::identity();
  EXPECT_EQ(sum.m00, 3.0);
  EXPECT_EQ(sum.m01, 4.0);
  EXPECT_EQ(sum.m10, 6.0);
  EXPECT_EQ(sum.m11, 9.0);
}

TEST(Matrix2x2Test, EigenDecomposeGivesTheLargerValueFirst) {
  Vector2 values, vector;
  Matrix2x2(1, 0, 0, 4).EigenDecompose(values, vector);
  EXPECT_FLOAT_EQ(values.x, 4);
  EXPECT_FLOAT_EQ(values.y, 1);
  // The larger value 4 belongs to the y axis here, so the vector has to follow the value and not
  // the position on the diagonal.
  EXPECT_NEAR(vector.x, 0, 1e-6);
  EXPECT_NEAR(vector.y, 1, 1e-6);

  Matrix2x2(4, 0, 0, 1).EigenDecompose(values, vector);
  EXPECT_FLOAT_EQ(values.x, 4);
  EXPECT_NEAR(vector.x, 1, 1e-6);

  // R diag(9, 1) R^T for a main axis at 30 degrees.
  const double angle = 30.0 * 3.141592653589793 / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Multiplied out, the diagonal holds 9cc + ss and 9ss + cc, and the off-diagonal entry is (9 -
  // 1)cs, which gives the factor 8.
  const Matrix2x2 rotated(9 * c * c + s * s, 8 * c * s, 8 * c * s, 9 * s * s + c * c);
  rotated.EigenDecompose(values, vector);
  EXPECT_NEAR(values.x, 9, 1e-5);
  EXPECT_NEAR(values.y, 1, 1e-5);
  // An eigenvector may point either way along its axis, so the absolute value of the dot product
  // is compared.
  EXPECT_NEAR(std::fabs(vector.x * c + vector.y * s), 1.0, 1e-6);  // parallel to the axis
  EXPECT_NEAR(vector.magnitude(), 1.0f, 1e-6f);
}

TEST(Matrix2x2Test, EigenDecomposeOfANearlyRoundMatrixStaysFinite) {
  // Rounding makes tr^2 - 4 det slightly negative here although the exact
  // value is zero.
  const Matrix2x2 round(1.0, 0.0, 0.0, 1.0 + 1e-15);
  const double trace = round.m00 + round.m11;
  // Confirms that the input really produces the negative value; otherwise the checks for NaN below
  // would pass without testing the square root.
  ASSERT_LT(trace * trace - 4.0 * round.Determinant(), 0.0);
  Vector2 values, vector;
  round.EigenDecompose(values, vector);
  EXPECT_FLOAT_EQ(values.x, 1.0f);
  EXPECT_FLOAT_EQ(values.y, 1.0f);
  EXPECT_FALSE(std::isnan(vector.x));
  EXPECT_FALSE(std::isnan(vector.y));
}

}  // namespace
}  // namespace Talvik::Shared
