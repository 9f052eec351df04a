/*
 * Checks linear remapping of a value from one range to another, with and without clamping, and the
 * test for finite floats. The cases concentrate on reversed targets, empty source ranges and the
 * extremes of float.
 */
#include "src/shared/util/FloatExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Talvik::Shared {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct FitCase {
  float value, from1, to1, from2, to2;
  float fit, fitClamped;
};

// 20 in 0..10 is a factor of 2, so the result is 100 + 2 * (0 - 100) = -100. Clamping then gives
// 0, which works only if the bounds are ordered first, as this target runs downwards.
TEST(FloatExtensionsTest, FitAndFitClampedOnReversedTargetRange) {
  const FitCase cases[] = {
      {5, 0, 10, 100, 0, 50, 50},
      {20, 0, 10, 100, 0, -100, 0},
      {-10, 0, 10, 100, 0, 200, 100},
      {15, 10, 20, 0, 1, 0.5f, 0.5f},
      {30, 10, 20, 0, 1, 2, 1},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_FLOAT_EQ(FloatExtensions::Fit(c.value, c.from1, c.to1, c.from2, c.to2), c.fit);
    EXPECT_FLOAT_EQ(FloatExtensions::FitClamped(c.value, c.from1, c.to1, c.from2, c.to2), c.fitClamped);
  }
}

// The factor divides by 3 - 3 = 0: 2 / 0 is infinity and 0 / 0 is NaN.
TEST(FloatExtensionsTest, EmptySourceRangeGivesInfinityOrNaN) {
  EXPECT_EQ(FloatExtensions::Fit(5, 3, 3, 0, 1), kInf);
  EXPECT_TRUE(std::isnan(FloatExtensions::Fit(3, 3, 3, 0, 1)));
  // The infinity is clamped to a bound, the NaN stays.
  EXPECT_EQ(FloatExtensions::FitClamped(5, 3, 3, 0, 1), 1.0f);
  // -2 / 0 is minus infinity, hence the lower bound.
  EXPECT_EQ(FloatExtensions::FitClamped(1, 3, 3, 0, 1), 0.0f);
  EXPECT_TRUE(std::isnan(FloatExtensions::FitClamped(3, 3, 3, 0, 1)));
}

TEST(FloatExtensionsTest, IsFiniteRejectsOnlyInfinitiesAndNaN) {
  EXPECT_FALSE(FloatExtensions::IsFinite(kInf));
  EXPECT_FALSE(FloatExtensions::IsFinite(-kInf));
  EXPECT_FALSE(FloatExtensions::IsFinite(kNaN));
  EXPECT_FALSE(FloatExtensions::IsFinite(-kNaN));
  EXPECT_TRUE(FloatExtensions::IsFinite(std::numeric_limits<float>::max()));
  EXPECT_TRUE(FloatExtensions::IsFinite(-std::numeric_limits<float>::max()));
  // Denormals and negative zero count as finite.
  EXPECT_TRUE(FloatExtensions::IsFinite(std::numeric_limits<float>::denorm_min()));
  EXPECT_TRUE(FloatExtensions::IsFinite(-0.0f));
}

}  // namespace
}  // namespace Talvik::Shared
