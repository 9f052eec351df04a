/*
 * Checks scalar float helpers against exact or closely bounded results. Tables of cases cover
 * rounding and comparison, where one representable value can change the answer, and single
 * expectations cover interpolation, angles and powers of two. The smoothing test is the stateful
 * one: it feeds each result and the velocity back into the next call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// This is the smallest positive float, so multiples of it probe the comparison right next to zero.
constexpr float kDenorm = std::numeric_limits<float>::denorm_min();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MathfTest, ApproximatelyUsesRelativeToleranceAndDenormFloor) {
  struct Case {
    float a, b;
    bool expected;
  };
  // The relative limit shows in the large pairs: at 1e6 a gap of 0.5 passes and a gap of 2 fails.
  const Case cases[] = {
      {0.0f, 0.0f, true},
      {0.0f, kDenorm, true},           // far below FLT_EPSILON, still distinct from 8 denorms
      {0.0f, 7.0f * kDenorm, true},
      {0.0f, 8.0f * kDenorm, false},   // the floor is exclusive
      {0.0f, 1e-30f, false},           // no absolute FLT_EPSILON slack
      {1.0f, 1.0000001f, true},
      {1.0f, 1.00001f, false},
      {1e6f, 1e6f + 0.5f, true},       // tolerance scales with magnitude
      {1e6f, 1e6f + 2.0f, false},
      {-1.0f, 1.0f, false},
      {kNaN, kNaN, false},
  };
  for (const Case& c : cases) {
    // Both orders are tried because the result must not depend on which argument is larger.
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
  }
}

TEST(MathfTest, RoundToIntTiesToEven) {
  struct Case {
    float value;
    int expected;
  };
  // Ties go to the even neighbour. 0.49999997 and 8388609 catch an implementation that adds 0.5
  // and floors: in float arithmetic those sums round up to 1 and 8388610.
  const Case cases[] = {
      {0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4},   {-0.5f, 0},  {-1.5f, -2},
      {-2.5f, -2}, {0.49999997f, 0}, {2.5000002f, 3}, {-2.6f, -3}, {7.0f, 7},
      {8388609.0f, 8388609},  // above 2^23 every float is whole
  };
  for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
  EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
  EXPECT_EQ(Mathf::Round(-3.5f), -4.0f);
}

TEST(MathfTest, FloatToIntGivesIntMinForNaNAndOutOfRange) {
  // Converting such values to int directly is undefined in C++, so a fixed result is required.
  // 2147483648 is 2^31, one more than INT_MAX.
  const float bad[] = {kNaN, kInf, -kInf, 3e9f, -3e9f, 2147483648.0f};
  for (float f : bad) {
    EXPECT_EQ(Mathf::RoundToInt(f), INT_MIN) << f;
    EXPECT_EQ(Mathf::FloorToInt(f), INT_MIN) << f;
    EXPECT_EQ(Mathf::CeilToInt(f), INT_MIN) << f;
  }
  // Here INT_MIN is the true answer, since -2^31 fits in an int; callers cannot tell it from the
  // failure value.
  EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), INT_MIN);
  EXPECT_EQ(Mathf::FloorToInt(2147483520.0f), 2147483520);  // largest float below 2^31
  EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
}

TEST(MathfTest, InterpolationClampsAndHandlesEqualEnds) {
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);  // no 0/0
  // Descending ends work too: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
  // The weight is 3 * 0.0625 - 2 * 0.015625 = 0.15625, then scaled by 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  // NaN is the one value that differs from itself, so this inequality detects it.
  EXPECT_EQ(Mathf::Clamp01(kNaN) != Mathf::Clamp01(kNaN), true);  // NaN passes through
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(MathfTest, AnglesWrap) {
  // A negative input wraps upward, -30 + 360 = 330, where fmod would keep the sign.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-30.0f, 360.0f), 330.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(725.0f, 360.0f), 5.0f);
  // The value climbs to 2 and then falls, so 3 is one unit into the way back.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 0.25f), 1.25f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
}

TEST(MathfTest, PowersOfTwo) {
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
  EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
  EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
  // 95 is 31 away from 64 and 33 from 128; for 97 the distances swap.
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(95), 64);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(97), 128);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(1), 1);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
  float velocity = 0.0f;
  float value = 0.0f;
  float previous = value;
  // The steps add up to 4 seconds against a smoothing time of 0.3, ample to settle. Each step must
  // neither pass the target nor move back.
  for (int i = 0; i < 200; ++i) {
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 0.02f);
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
  // maxSpeed limits the first step.
  velocity = 0.0f;
  // At a speed of 1 for 0.1 seconds the move should be about 0.1 at most; 0.2 leaves slack.
  // Velocity is cleared first because the loop left its own value there.
  float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 1.0f, 0.1f);
  EXPECT_LT(limited, 0.2f);
  // A zero frame time leaves value and velocity finite.
  velocity = 3.0f;
  // Deriving velocity as a change divided by the frame time would give 0 / 0 here.
  float same = Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f);
  EXPECT_EQ(same, 5.0f);
  EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathfTest, GammaConversionsInvertEachOther) {
  // The samples lie on both sides of the sRGB switch from a straight line to a power curve, near
  // 0.04.
  for (float v : {0.0f, 0.002f, 0.04f, 0.2f, 0.5f, 0.9f, 1.0f}) {
    EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f) << v;
  }
  EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404f, 1e-4f);
}

}  // namespace
}  // namespace engine
