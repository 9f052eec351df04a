/*
 * Checks the readers that turn settings text into numbers, booleans and unit types. The tests are
 * mostly tables of text and expected result, where an empty optional means the text must be
 * refused. The output variable starts from a known value, so the loops check both the result and
 * that a refused text leaves the output alone. Decimal text has two readers with different rules:
 * one takes a comma as the decimal point, the other as a digit group separator.
 */
#include "src/shared/settings/SettingsTextParsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "src/shared/settings/DistanceUnitType.h"
#include "src/shared/settings/MeasurementUtil.h"

namespace Talvik::Test {
namespace {

using Shared::SettingsTextParsing;
using namespace std::string_literals;

// The text is a std::string so that a case can hold zero bytes, which a plain literal would end
// at.
struct DecimalCase {
  std::string text;
  std::optional<float> expected;  // none: refused
};

// A comma is turned into a point before reading, so "1,225" gives 1.225, and a text with a comma
// and a point ends up with two points and is refused. A sign may lead, trail or be written as
// parentheses, but only one of these at a time. Zero bytes are accepted at the end, not in the
// middle.
TEST(SettingsTextParsingTest, DecimalTextReadsEveryNumberStyleWithTheCommaAsPoint) {
  const DecimalCase cases[] = {
      {"1,225", 1.225f},
      {"1.225", 1.225f},
      {" 10.5 ", 10.5f},
      {"\t10.5\r\n", 10.5f},
      {"-3", -3.0f},
      {"+3", 3.0f},
      {"3-", -3.0f},
      {"3+", 3.0f},
      {"(3)", -3.0f},
      {"( 3 )", std::nullopt},  // no blank after the opening parenthesis
      {"(3", std::nullopt},
      {"3)", std::nullopt},
      {"(-3)", std::nullopt},
      {"-3-", std::nullopt},
      {"- 3", std::nullopt},
      {"3 -", -3.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {".", std::nullopt},
      {"1e3", 1000.0f},
      {"1E-2", 0.01f},
      {"2.5e+1", 25.0f},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"e5", std::nullopt},
      {"\xC2\xA4" "12", 12.0f},  // the invariant currency sign
      {"12\xC2\xA4", 12.0f},
      {"\xC2\xA4 -12", -12.0f},
      {"\xC2\xA4" "12\xC2\xA4", std::nullopt},
      {"$12", std::nullopt},
      {"1,000.5", std::nullopt},  // becomes 1.000.5
      {"1,2,3", std::nullopt},
      {"0", 0.0f},
      {"-0", -0.0f},
      {"000123.4500", 123.45f},
      {"3.4028235e38", 3.4028235e38f},
      {"1e-40", 1e-40f},  // subnormal
      {"1e-50", 0.0f},    // underflows to zero, as the runtime reads it
      {"5" + std::string(1, '\0'), 5.0f},
      {"5" + std::string(1, '\0') + "1", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"1.5kg", std::nullopt},
      {"0x10", std::nullopt},
      // Non-finite values never reach a store.
      {"NaN", std::nullopt},
      {"Infinity", std::nullopt},
      {"-Infinity", std::nullopt},
      {"1e999", std::nullopt},
      {"3.5e38", std::nullopt},
      {"1e99999999999999999999", std::nullopt},
      {"1e-99999999999999999999", 0.0f},
  };
  for (const auto& c : cases) {
    // 42 is not the expected value of any case, so an output that was not written, or was written
    // on refusal, shows up.
    float value = 42.0f;
    bool ok = SettingsTextParsing::TryParseDecimal(c.text, value);
    ASSERT_EQ(ok, c.expected.has_value()) << "'" << c.text << "'";
    if (!ok) {
      EXPECT_EQ(value, 42.0f) << "output changed for '" << c.text << "'";
      continue;
    }
    EXPECT_EQ(value, *c.expected) << "'" << c.text << "'";
    // -0.0f equals 0.0f, so only the sign bit tells whether "-0" kept its sign.
    EXPECT_EQ(std::signbit(value), std::signbit(*c.expected)) << "'" << c.text << "'";
  }
}

// From 16777216 on, neighbouring floats are 2 apart, so 16777217 is a tie between 16777216 and
// 16777218.
TEST(SettingsTextParsingTest, DecimalTextRoundsOnceToTheNearestFloat) {
  // 16777217 lies halfway between two floats: ties go to even. A double-rounding reader
  // would get the last one wrong (the long tail pushes it above the halfway point).
  float value = 0;
  ASSERT_TRUE(SettingsTextParsing::TryParseDecimal("16777217", value));
  EXPECT_EQ(value, 16777216.0f);
  // The tail is too small for a double to hold. Read through a double, the text would become
  // exactly 16777217 and then fall to 16777216 as a tie; read directly, it lies above the middle
  // and rounds up.
  ASSERT_TRUE(SettingsTextParsing::TryParseDecimal("16777217.000000000000000000001", value));
  EXPECT_EQ(value, 16777218.0f);
  ASSERT_TRUE(SettingsTextParsing::TryParseDecimal("0.1", value));
  EXPECT_EQ(value, 0.1f);
}

TEST(SettingsTextParsingTest, CurrentCultureDecimalHasNoCommaReplacementAndFewerStyles) {
  // The comma is the main trap: "1,5" is 15 here, while TryParseDecimal would read 1.5. Trailing
  // signs, parentheses and the currency sign are refused, but exponents remain allowed.
  const DecimalCase cases[] = {
      {"12.5", 12.5f},
      {" -12.5 ", -12.5f},
      {"1,5", 15.0f},  // ',' groups digits in the invariant culture
      {"1,000.5", 1000.5f},
      {",5", std::nullopt},
      {"1.5,", std::nullopt},
      {"1e2", 100.0f},
      {"3-", std::nullopt},
      {"(3)", std::nullopt},
      {"\xC2\xA4" "3", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"NaN", std::nullopt},
      {"1e999", std::nullopt},
  };
  for (const auto& c : cases) {
    float value = 42.0f;
    bool ok = SettingsTextParsing::TryParseCurrentCultureDecimal(c.text, value);
    ASSERT_EQ(ok, c.expected.has_value()) << "'" << c.text << "'";
    // One check for both outcomes: the parsed number, or the untouched 42.
    EXPECT_EQ(value, c.expected.value_or(42.0f)) << "'" << c.text << "'";
  }
}

// Surrounding blanks are trimmed, including Unicode ones, and so is a trailing zero byte. Digits
// and words such as "yes" are no booleans.
TEST(SettingsTextParsingTest, BooleanTextIsTrueOrFalseInAnyCase) {
  const std::pair<std::string, std::optional<bool>> cases[] = {
      {"True", true},
      {"TRUE", true},
      {"true", true},
      {"tRuE", true},
      {"False", false},
      {"false", false},
      {"  false\t", false},
      {"\xC2\xA0true\xE3\x80\x80", true},  // no-break space, ideographic space
      {"true"s + '\0', true},
      {"1", std::nullopt},
      {"0", std::nullopt},
      {"yes", std::nullopt},
      {"tru", std::nullopt},
      {"truee", std::nullopt},
      {"t rue", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    // Starts as the opposite of the expected value, so a reader that reports success without
    // writing fails. For refused texts it starts as true and has to stay true.
    bool value = !expected.value_or(false);
    bool before = value;
    bool ok = SettingsTextParsing::TryParseBoolean(text, value);
    ASSERT_EQ(ok, expected.has_value()) << "'" << text << "'";
    EXPECT_EQ(value, expected.value_or(before)) << "'" << text << "'";
  }
}

// Names must match in case, but blanks around them are dropped. Numbers are taken whether or not
// the enum has a name for them, so 7 and -1 pass; the limit is the range of int, which 2147483648
// exceeds by one.
TEST(SettingsTextParsingTest, EnumerationTextIsAnExactNameOrAnyNumber) {
  using Shared::DistanceUnitType;
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"Yards", 1},
      {" Inches ", 3},
      {"\xC2\xA0" "Feet", 2},
      {"1", 1},
      {"+2", 2},
      {"7", 7},
      {"-1", -1},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"yards", std::nullopt},
      {"YARDS", std::nullopt},
      {"Yards,Feet", std::nullopt},
      {"1.0", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    // Feet is 2, the value expected below when the text is refused.
    DistanceUnitType value = DistanceUnitType::Feet;
    bool ok = Shared::MeasurementUtil::ParseDistanceUnitType(text, value);
    ASSERT_EQ(ok, expected.has_value()) << "'" << text << "'";
    EXPECT_EQ(static_cast<int>(value), expected.value_or(2)) << "'" << text << "'";
  }
  // "kmh" is not a name of the enum, so the caller's default is returned. In the next check the
  // text is valid and wins over the default.
  EXPECT_EQ(Shared::MeasurementUtil::ParseSpeedUnitTypeOrDefault("kmh", Shared::SpeedUnitType::MilesPerHour),
            Shared::SpeedUnitType::MilesPerHour);
  EXPECT_EQ(Shared::MeasurementUtil::ParseElevationUnitTypeOrDefault("Centimeters", Shared::ElevationUnitType::Feet),
            Shared::ElevationUnitType::Centimeters);
}

}  // namespace
}  // namespace Talvik::Test
