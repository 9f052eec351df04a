/*
 * Pins down the numeric contracts of the vector types with hand-worked values: where normalising
 * gives up, how far apart two vectors may be and still compare equal, and what degenerate input
 * returns. The tests share no state and can run in any order. EXPECT_EQ between vectors goes
 * through their own tolerant operator==, while ExpectNear works with a tolerance of its own that a
 * caller can set, so changing one for the other changes what a check accepts.
 */
#include <gtest/gtest.h>

#include <climits>

#include "MathTestUtil.h"

namespace engine {
namespace {

using testing::ExpectNear;

TEST(VectorTest, NormalizeGivesZeroAtOrBelowThreshold) {
  // 0.9e-5 and 1.2e-5 lie on either side of the threshold: the shorter vector collapses to zero,
  // the longer one must come back with length 1.
  EXPECT_EQ(Vector3(0.9e-5f, 0, 0).normalized(), Vector3::zero());
  EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero());
  // Exactly representable length 2^-17 (7.6e-6) is below the threshold too.
  EXPECT_EQ(Vector3(0, std::ldexp(1.0f, -17), 0).normalized(), Vector3::zero());
  ExpectNear(Vector3(1.2e-5f, 0, 0).normalized(), Vector3::right());
  // Length is 5, so the components become 3/5 = 0.6 and 4/5 = 0.8.
  ExpectNear(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f));
  // Normalize works in place, unlike normalized(), which leaves its vector alone.
  Vector3 v(0, 0, 2);
  v.Normalize();
  EXPECT_EQ(v, Vector3::forward());
  EXPECT_EQ(Vector2(0.9e-5f, 0).normalized(), Vector2::zero());
  EXPECT_EQ(Vector2(0, 1.2e-5f).normalized(), Vector2::up());
  EXPECT_EQ(Vector4(0, 0, 0, 0.9e-5f).normalized(), Vector4::zero());
}

TEST(VectorTest, EqualityUsesSquaredDifferenceThreshold) {
  // 1e-5 squared rounds to just above 9.9999994e-11: unequal.
  EXPECT_NE(Vector3(1e-5f, 0, 0), Vector3::zero());
  // 9.9e-6 squared is 9.8e-11, just under the limit.
  EXPECT_EQ(Vector3(9.9e-6f, 0, 0), Vector3::zero());
  // Floats near 300 are about 3e-5 apart, so 300.000005f rounds to 300 and the difference is
  // exactly zero.
  EXPECT_EQ(Vector3(100, 200, 300), Vector3(100, 200, 300.000005f));
  // Each component alone gives 3.6e-11 and would pass, so this fails if the comparison is ever
  // done component by component.
  EXPECT_NE(Vector3(0, 0, 0), Vector3(6e-6f, 6e-6f, 6e-6f));  // 1.08e-10 summed
  EXPECT_EQ(Vector2(9.9e-6f, 0), Vector2::zero());
  EXPECT_NE(Vector2(1e-5f, 0), Vector2::zero());
}

TEST(VectorTest, AngleAndSignedAngle) {
  struct Case {
    // Angles are in degrees; axis matters to SignedAngle alone.
    Vector3 from, to, axis;
    float angle, signedAngle;
  };
  // The sign is that of cross(from, to) along the axis: forward x right is up, so about up it
  // gives +90, and swapping the two gives -90. Vectors as short as 1e-8 count as having no
  // direction and give 0, although these two are perpendicular.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right(), Vector3::up(), 90, 90},  // +z turns to +x about up
      {Vector3::right(), Vector3::forward(), Vector3::up(), 90, -90},
      {Vector3::forward(), Vector3::back(), Vector3::up(), 180, 180},  // cross is zero: sign +
      {Vector3::forward(), Vector3(1, 0, 1), Vector3::down(), 45, -45},
      {Vector3(2, 0, 0), Vector3(0, 5, 0), Vector3::forward(), 90, 90},
      {Vector3::zero(), Vector3::up(), Vector3::up(), 0, 0},  // degenerate input is 0, not NaN
      {Vector3(1e-8f, 0, 0), Vector3(0, 1e-8f, 0), Vector3::forward(), 0, 0},
      {Vector3(1, 1, 0), Vector3(1, 1, 0), Vector3::up(), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
  }
  // Parallel vectors whose normalised dot rounds past 1 are clamped, not NaN.
  for (float k : {3.0f, 7.0f, 1e3f}) {
    Vector3 v(0.1f, 0.2f, 0.3f);
    float angle = Vector3::Angle(v, v * k);
    // A NaN fails both this comparison and the next, so the pair also proves that the clamp works.
    EXPECT_GE(angle, 0.0f) << k;
    // The arc cosine is steep near 1: a dot one float step below it, about 6e-8, already means
    // 0.02 degrees, hence the wider bound.
    EXPECT_LT(angle, 0.05f) << k;
    EXPECT_LT(Vector3::Angle(v, -v * k), 180.0f + 1e-3f) << k;
    EXPECT_GT(Vector3::Angle(v, -v * k), 179.95f) << k;
  }

  EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
  // With no axis to choose, counterclockwise from right to up is positive.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
  EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
  // A quarter turn counterclockwise maps (x, y) to (-y, x).
  EXPECT_EQ(Vector2::Perpendicular(Vector2(2, 1)), Vector2(-1, 2));
}

TEST(VectorTest, ProjectionsAndReflection) {
  // The normal has length 2 on purpose, since its length must cancel out: dot 8 over squared
  // length 4 gives 2, and 2 x (0, 2, 0) is (0, 4, 0).
  ExpectNear(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
  // A zero normal would mean dividing by zero; the projection is then zero, and the plane version
  // below returns its input unchanged.
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3::zero()), Vector3::zero());
  ExpectNear(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(3, 0, 5));
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::zero()), Vector3(3, 4, 5));
  ExpectNear(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
  ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  // Length 10 is cut to 5, which halves each component; the shorter vector below is left as it is.
  ExpectNear(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5), Vector3(0, 3, 4));
  ExpectNear(Vector3::ClampMagnitude(Vector3(0, 3, 0), 5), Vector3(0, 3, 0));
}

TEST(VectorTest, MoveTowardsAndLerp) {
  ExpectNear(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  ExpectNear(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 30), Vector3(10, 0, 0));
  // Start and target coincide, so there is no direction to step in and the result must not become
  // NaN.
  ExpectNear(Vector3::MoveTowards(Vector3(5, 5, 5), Vector3(5, 5, 5), 1), Vector3(5, 5, 5));
  // Lerp clamps t = 2 to 1 and stops at the end point, while LerpUnclamped goes on to 20.
  ExpectNear(Vector3::Lerp(Vector3::zero(), Vector3(10, 0, 0), 2), Vector3(10, 0, 0));
  ExpectNear(Vector3::LerpUnclamped(Vector3::zero(), Vector3(10, 0, 0), 2), Vector3(20, 0, 0));
}

TEST(VectorTest, SlerpAndRotateTowardsTurnDirectionAndBlendLength) {
  // Direction and length blend separately: half of the 90 degree turn is 45 degrees, and halfway
  // from length 1 to 3 is 2.
  ExpectNear(Vector3::Slerp(Vector3::forward(), Vector3::right() * 3.0f, 0.5f),
             Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 2.0f);
  // Opposite vectors still turn through a perpendicular direction.
  Vector3 half = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
  // Which perpendicular is taken is left open, so only the length and the right angle are checked.
  EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(half, Vector3::forward()), 0.0f, 1e-5f);
  // Both limits bind here: the turn stops at 45 of 90 degrees, and the length grows by 0.5, from 1
  // to 1.5 instead of 2.
  ExpectNear(Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 2.0f,
                                    90.0f * Mathf::Deg2Rad * 0.5f, 0.5f),
             Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 1.5f);
}

TEST(VectorTest, OrthoNormalizeBuildsABasis) {
  Vector3 n(0, 2, 0), t(1, 1, 0), b(0, 0, 0);
  // The arguments are rewritten in place. t loses its part along n, (1, 1, 0) - (0, 1, 0) = (1, 0,
  // 0), and b, given as zero, has to come from the other two.
  Vector3::OrthoNormalize(n, t, b);
  ExpectNear(n, Vector3::up());
  ExpectNear(t, Vector3::right());
  ExpectNear(b, Vector3::Cross(n, t));
  // A tangent parallel to the normal is replaced by some perpendicular unit vector.
  Vector3 n2 = Vector3::up(), t2 = Vector3::up() * 5.0f;
  Vector3::OrthoNormalize(n2, t2);
  EXPECT_NEAR(t2.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(n2, t2), 0.0f, 1e-5f);
}

TEST(VectorTest, SmoothDampStopsAtTarget) {
  // SmoothDamp reads and updates velocity through the reference, so it has to live across the
  // whole loop.
  Vector3 velocity;
  Vector3 position;
  for (int i = 0; i < 300; ++i) {
    position = Vector3::SmoothDamp(position, Vector3(3, 0, 4), velocity, 0.2f, 0.02f);
    // The target has length 5, so a longer position would be an overshoot. The 300 steps cover 6
    // seconds, 30 times the smoothing time.
    ASSERT_LE(position.magnitude(), 5.0f + 1e-4f);
  }
  ExpectNear(position, Vector3(3, 0, 4), 1e-3f);
}

TEST(VectorTest, IndexingOutOfRangeThrows) {
  Vector3 v(1, 2, 3);
  EXPECT_EQ(v[2], 3.0f);
  // 3 and -1 are the nearest invalid indices on each side of 0 to 2.
  EXPECT_THROW(v[3], std::out_of_range);
  EXPECT_THROW(v[-1], std::out_of_range);
}

TEST(VectorTest, ConversionsAndIntegerVectors) {
  Vector3 v3 = Vector2(1, 2);
  EXPECT_EQ(v3, Vector3(1, 2, 0));
  EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
  // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2 and -2.5 to -2.
  EXPECT_EQ(Vector3Int::RoundToInt(Vector3(0.5f, 1.5f, -2.5f)), Vector3Int(0, 2, -2));
  // Casting NaN to int is undefined in C++, so the conversion has to settle on a value, INT_MIN.
  // Flooring takes -0.5 down to -1, not to 0.
  EXPECT_EQ(Vector2Int::FloorToInt(Vector2(std::nanf(""), -0.5f)), Vector2Int(INT_MIN, -1));
  // Arithmetic wraps instead of overflowing.
  EXPECT_EQ((Vector2Int(INT_MAX, 0) + Vector2Int(1, 0)).x, INT_MIN);
}

}  // namespace
}  // namespace engine
