/*
 * Verifies 4x4 matrix layout, composition, inversion and projection. Transforms are built from
 * position, rotation and scale, then compared with the same steps done by quaternion and vector
 * operations, so the two routes check each other. Projections are tested both by their elements
 * and by where they send the edges of the view volume.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

namespace engine {
namespace {

using testing::ExpectNear;
using testing::ExpectSameRotation;

// Compares element by element and prints the row and column of a mismatch. The caller picks the
// tolerance because error grows with the size of the entries.
void ExpectNearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << r << "," << c;
  }
}

TEST(Matrix4x4Test, FieldsAreRowColumnAndStorageIsColumnMajor) {
  Matrix4x4 m = Matrix4x4::identity();
  // Flat storage is indexed by row + 4 * column, so (0, 2) is element 0 + 8.
  m(0, 2) = 5.0f;
  EXPECT_EQ(m.m02, 5.0f);
  EXPECT_EQ(m[8], 5.0f);  // column 2, row 0
  m.SetColumn(3, Vector4(1, 2, 3, 1));
  EXPECT_EQ(m.m13, 2.0f);
  EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 5, 1));
  // Row and column need their own range checks: (4, 0) would map to flat index 4, which is a valid
  // element of column 1.
  EXPECT_THROW(m(4, 0), std::out_of_range);
  EXPECT_THROW(m[16], std::out_of_range);
  EXPECT_TRUE(Matrix4x4::identity().isIdentity());
  EXPECT_FALSE(m.isIdentity());
}

TEST(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
  Vector3 position(1, 2, 3);
  Quaternion rotation = Quaternion::Euler(10, 70, -30);
  Vector3 scale(2, 0.5f, 3);
  Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
  Vector3 p(0.4f, -1, 2);
  ExpectNear(m.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(p, scale), 1e-5f);
  ExpectNear(m.MultiplyPoint(p), position + rotation * Vector3::Scale(p, scale), 1e-5f);
  // A direction takes rotation and scale but no translation.
  ExpectNear(m.MultiplyVector(p), rotation * Vector3::Scale(p, scale), 1e-5f);
  ExpectNearMatrix(m, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale), 1e-6f);
  ExpectSameRotation(m.rotation(), rotation);
  ExpectNear(m.lossyScale(), scale, 1e-5f);
  // Rotation contributes 1 and translation nothing, so the determinant is the product of the
  // scales: 2 * 0.5 * 3 = 3.
  EXPECT_NEAR(m.determinant(), 3.0f, 1e-5f);
}

TEST(Matrix4x4Test, InverseRoundTrips) {
  // The second case mixes a scale of 0.01 with an offset of 2000 to strain precision; the
  // projection has a bottom row other than 0, 0, 0, 1, so a shortcut for affine matrices would
  // fail on it.
  const Matrix4x4 cases[] = {
      Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30), Vector3(1, 1, 1)),
      Matrix4x4::TRS(Vector3(-100, 5, 2000), Quaternion::Euler(-80, 300, 45), Vector3(0.01f, 4, 2)),
      Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000),
  };
  for (const Matrix4x4& m : cases) {
    ExpectNearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-4f);
    // Inverting twice adds up rounding, and floats near 2000 are already about 1e-4 apart, hence
    // the looser limit.
    ExpectNearMatrix(m.inverse().inverse(), m, 1e-2f);
  }
  Matrix4x4 m = Matrix4x4::TRS(Vector3(-10, 5, 20), Quaternion::Euler(-80, 300, 45), Vector3(0.5f, 4, 2));
  Vector3 p(3, -4, 5);
  ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f);
  // Singular matrices invert to zero rather than to infinities.
  EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
  EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
  Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 30, 0), Vector3::one());
  Matrix4x4 t = m.transpose();
  for (int r = 0; r < 4; ++r) {
    // Transposing moves values without arithmetic, so exact equality is right.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
  }
}

TEST(Matrix4x4Test, PerspectiveMatchesGlProjection) {
  Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  // m11 is 1 / tan(30 degrees) = 1.732051, and m00 is that divided by the aspect ratio 16 / 9. m22
  // is -(1000 + 0.3) / (1000 - 0.3).
  EXPECT_NEAR(p.m00, 0.974279f, 1e-5f);
  EXPECT_NEAR(p.m11, 1.732051f, 1e-5f);
  EXPECT_NEAR(p.m22, -1.000600f, 1e-5f);
  EXPECT_NEAR(p.m23, -0.600180f, 1e-5f);
  // This makes w equal to -z, so dividing by w shrinks distant points.
  EXPECT_EQ(p.m32, -1.0f);
  EXPECT_EQ(p.m33, 0.0f);
  EXPECT_EQ(p.m02, 0.0f);
  EXPECT_EQ(p.m30, 0.0f);
  // View space looks down -z: near maps to clip z -1, far to +1.
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -0.3f)).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -1000)).z, 1.0f, 1e-4f);
  // The top edge of the frustum at distance 10 maps to y = 1.
  float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
  // The height is about 5.7735; times 1.732051 it is 10, and dividing by w = 10 gives 1.
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, top, -10)).y, 1.0f, 1e-5f);
}

TEST(Matrix4x4Test, OrthoAndFrustumMapTheirBoxToClipSpace) {
  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.1f, 100);
  // Near and far are distances along -z, so the near corner has z = -0.1.
  ExpectNear(o.MultiplyPoint(Vector3(4, 2, -0.1f)), Vector3(1, 1, -1), 1e-5f);
  ExpectNear(o.MultiplyPoint(Vector3(-4, -2, -100)), Vector3(-1, -1, 1), 1e-5f);
  Matrix4x4 f = Matrix4x4::Frustum(-1, 1, -1, 1, 1, 10);
  // Edges at +-1 on a near plane 1 away are 45 degrees off the axis, which makes a 90 degree field
  // of view with aspect 1.
  ExpectNearMatrix(f, Matrix4x4::Perspective(90, 1, 1, 10), 1e-5f);
}

}  // namespace
}  // namespace engine
