/*
 * Checks the vector helpers and the distance functions against values worked out by hand. The two
 * ExpectNear overloads compare component by component. Component edits and midpoints use small
 * numbers that floats hold exactly, so those cases pass a tolerance of 0, while quarter turns keep
 * the default because sine and cosine of a right angle are not exact in float. The tests share no
 * state and can run in any order.
 */
#include "src/shared/util/VectorExtensionMethods.h"

#include <gtest/gtest.h>

#include "src/shared/util/Distance.h"

namespace Talvik::Shared {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using V = VectorExtensionMethods;

// EXPECT_NEAR does not stop the test, so one call reports each component that is off. A tolerance
// of 0 demands equal values.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(VectorExtensionMethodsTest, GroundPlaneSwizzlesRoundTrip) {
  const Vector3 v(1, 2, 3);
  const Vector2 ground = V::XZ(v);
  EXPECT_EQ(ground.x, 1.0f);
  EXPECT_EQ(ground.y, 3.0f);
  // The overload with a height goes the other way: the ground vector's y becomes z again and 7
  // fills the y between.
  const Vector3 back = V::XZ(ground, 7);
  EXPECT_EQ(back.x, 1.0f);
  EXPECT_EQ(back.y, 7.0f);
  EXPECT_EQ(back.z, 3.0f);

  const Vector4 w(1, 2, 3, 4);
  EXPECT_EQ(V::ZW(w).x, 3.0f);
  EXPECT_EQ(V::ZW(w).y, 4.0f);
  EXPECT_EQ(V::XY(w).y, 2.0f);
  // WithZW appends, AsZW puts the vector itself into z and w.
  const Vector4 with = V::WithZW(Vector2(1, 2), Vector2(3, 4));
  // The second argument takes x and y, so (1, 2) and (3, 4) give (3, 4, 1, 2).
  const Vector4 as = V::AsZW(Vector2(1, 2), Vector2(3, 4));
  EXPECT_EQ(with.x, 1.0f);
  EXPECT_EQ(with.w, 4.0f);
  EXPECT_EQ(as.x, 3.0f);
  EXPECT_EQ(as.z, 1.0f);
  EXPECT_EQ(as.w, 2.0f);
}

TEST(VectorExtensionMethodsTest, ComponentEditsLeaveTheOthers) {
  const Vector3 v(1, 2, 3);
  ExpectNear(V::WithY(v, 9), Vector3(1, 9, 3), 0);
  ExpectNear(V::WithX(v, 9), Vector3(9, 2, 3), 0);
  ExpectNear(V::WithZ(v, 9), Vector3(1, 2, 9), 0);
  ExpectNear(V::WithAddX(v, 1), Vector3(2, 2, 3), 0);
  ExpectNear(V::WithAddY(v, -2), Vector3(1, 0, 3), 0);
  ExpectNear(V::WithAddZ(v, 0.5f), Vector3(1, 2, 3.5f), 0);
  ExpectNear(V::WithAddY(Vector2(1, 2), 3), Vector2(1, 5), 0);
  ExpectNear(V::WithX(Vector2(1, 2), 3), Vector2(3, 2), 0);
}

TEST(VectorExtensionMethodsTest, RotationsFollowTheLeftHandedConvention) {
  // A positive turn about up takes forward toward +x.
  ExpectNear(V::Rotate(Vector3(0, 0, 1), 90, Vector3(0, 1, 0)), Vector3(1, 0, 0));
  // The point lies (0, 0, 1) from the pivot; a quarter turn about up makes that (1, 0, 0), and
  // adding the pivot back gives (2, 0, 1).
  ExpectNear(V::RotateAroundPivot(Vector3(1, 0, 2), Vector3(1, 0, 1), Vector3(0, 90, 0)), Vector3(2, 0, 1));
  // Rotated on the plane is counter-clockwise.
  ExpectNear(V::Rotated(Vector2(1, 0), 90), Vector2(0, 1));
  // A negative angle turns clockwise, and the length of 2 is kept.
  ExpectNear(V::Rotated(Vector2(0, 2), -90), Vector2(2, 0));
  ExpectNear(V::DegreeToVector2(90), Vector2(0, 1));
  ExpectNear(V::DegreeToVector2(180), Vector2(-1, 0));
  ExpectNear(V::RadianToVector2(0), Vector2(1, 0), 0);
}

TEST(VectorExtensionMethodsTest, MidpointIsTheMean) {
  ExpectNear(V::Midpoint(Vector3(0, 2, -4), Vector3(2, 4, 4)), Vector3(1, 3, 0), 0);
  ExpectNear(V::Midpoint(Vector2(-1, 1), Vector2(3, 3)), Vector2(1, 2), 0);
}

TEST(VectorExtensionMethodsTest, RoundHalvesToEven) {
  struct Case {
    Vector3 input;
    int decimals;
    Vector3 expected;
  };
  // 0.125 is exact in binary, so at two decimals it scales to exactly 12.5 and goes to the even
  // 12. -3.5 goes to -4 and -2.5 to -2, so the sign does not alter the rule.
  const Case cases[] = {
      {{2.5f, 3.5f, -2.5f}, 0, {2, 4, -2}},
      {{-3.5f, 0.4f, -0.6f}, 0, {-4, 0, -1}},
      {{0.125f, 0.135f, 7}, 2, {0.12f, 0.14f, 7}},
      {{0.125f, 1.0f, 0.0f}, 2, {0.12f, 1, 0}},
      {{1.26f, -1.26f, 12.34f}, 1, {1.3f, -1.3f, 12.3f}},
      // A negative count rounds to whole numbers.
      {{1.5f, 2.5f, 2.6f}, -3, {2, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decimals);
    ExpectNear(V::Round(c.input, c.decimals), c.expected, 1e-6f);
  }
}

TEST(VectorExtensionMethodsTest, RoundWithAbsurdDecimalCountStaysSafe) {
  // The multiplier overflows; the result is NaN or infinite, computed without a long loop.
  const Vector3 r = V::Round(Vector3(1, 0, -1), 1 << 30);
  EXPECT_FALSE(std::isfinite(r.x));
}

TEST(DistanceTest, HorizontalIgnoresHeightVerticalIgnoresPlane) {
  const Vector3 a(0, 10, 0);
  const Vector3 b(3, -5, 4);
  // The offsets on the plane are 3 and 4, which gives 5; the 15 between the heights must not
  // enter.
  EXPECT_FLOAT_EQ(Distance::HorizontalDistance(a, b), 5.0f);
  EXPECT_FLOAT_EQ(Distance::VerticalDistance(a, b), 15.0f);
  EXPECT_FLOAT_EQ(Distance::VerticalDistance(b, a), 15.0f);
}

}  // namespace
}  // namespace Talvik::Shared
