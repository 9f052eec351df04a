#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "src/shared/settings/NumberPattern.h"

namespace Talvik::Test {
namespace {

using Shared::NumberPattern;

struct PatternCase {
  float value;
  const char* pattern;
  const char* expected;
};

TEST(NumberPatternTest, PatternsPrintAsTheOriginalRuntimeDid) {
  const float inf = std::numeric_limits<float>::infinity();
  const PatternCase cases[] = {
      // Digits of the float cut to 7 significant ones first, then rounded half away from zero.
      {2.5f, "0.0", "2.5"},
      {1.05f, "0.0", "1.1"},      // 1.04999995 -> 1.050000 -> 1.1 (not 1.0)
      {0.125f, "0.00", "0.13"},   // exact half goes away from zero
      {-1.25f, "0.0", "-1.3"},
      {9.95f, "0.0", "10.0"},     // carry through every digit
      {0.005f, "0.00", "0.01"},
      {0.0004f, "0.0", "0.0"},
      {1.0f / 3.0f, "0.0000000000", "0.3333333000"},  // only 7 digits survive
      {123456789.0f, "0.0", "123456800.0"},
      {16777215.0f, "0", "16777220"},  // a tie at the 7th digit goes to the even digit
      {16777205.0f, "0", "16777200"},
      // Negative values keep the sign also when they round to zero.
      {-0.04f, "0.0", "-0.0"},
      {-0.0f, "0.0", "-0.0"},
      {-0.4f, "0", "-0"},
      {0.0f, "0.000", "0.000"},
      // "{0:0}": nearest integer, halves away from zero.
      {2.5f, "0", "3"},
      {-2.5f, "0", "-3"},
      {0.5f, "0", "1"},
      // '#' prints only digits that exist; '0' forces them.
      {2.34f, "###0.0", "2.3"},
      {0.04f, "###0.0", "0.0"},
      {12345.6f, "###0", "12346"},
      {0.3f, "###0", "0"},
      {1.4911111f, "###0.00", "1.49"},
      {0.5f, "#.##", ".5"},
      {0.0f, "#", ""},
      {7.0f, "00.0", "07.0"},
      // Not numbers.
      {std::nanf(""), "0.0", "NaN"},
      {inf, "0.00", "Infinity"},
      {-inf, "0", "-Infinity"},
  };
  for (const PatternCase& c : cases)
    EXPECT_EQ(NumberPattern::Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

TEST(NumberPatternTest, FixedPrintsExactlyThatManyDecimals) {
  EXPECT_EQ(NumberPattern::Fixed(2.0f, 0), "2");
  EXPECT_EQ(NumberPattern::Fixed(2.0f, 1), "2.0");
  EXPECT_EQ(NumberPattern::Fixed(2.456f, 2), "2.46");
  EXPECT_EQ(NumberPattern::Fixed(3.4028235e38f, 1), "340282300000000000000000000000000000000.0");
  EXPECT_THROW(NumberPattern::Fixed(2.0f, -1), std::invalid_argument);
}

TEST(NumberPatternTest, PatternsOutsideTheDigitSubsetAreRefused) {
  EXPECT_THROW(NumberPattern::Format(1.0f, "#,##0"), std::invalid_argument);
  EXPECT_THROW(NumberPattern::Format(1.0f, "0.0.0"), std::invalid_argument);
  EXPECT_THROW(NumberPattern::Format(1.0f, "0 m"), std::invalid_argument);
}

}  // namespace
}  // namespace Talvik::Test
