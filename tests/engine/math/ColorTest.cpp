/*
 * Covers colour text parsing and formatting, arithmetic, and conversion between float and byte
 * colours. Parsed results are mostly converted to Color32 before comparison, so the checks work on
 * whole bytes and not on float rounding. Parsing reports success through its return value and
 * writes the colour through a reference, and both are checked.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace engine {
namespace {

TEST(ColorTest, ParsesHtmlColours) {
  struct Case {
    const char* text;
    Color32 expected;
  };
  // Short forms double each digit: "#F80" becomes FF 88 00, and 0x88 is 136. Names match in either
  // case.
  const Case cases[] = {
      {"#FF8000", {255, 128, 0, 255}},     // alpha defaults to opaque
      {"#af0a65", {175, 10, 101, 255}},    // lower-case hex
      {"#Af0A65", {175, 10, 101, 255}},
      {"#00000080", {0, 0, 0, 128}},
      {"#F80", {255, 136, 0, 255}},
      {"#F808", {255, 136, 0, 136}},
      {"red", {255, 0, 0, 255}},
      {"Navy", {0, 0, 128, 255}},
      {"grey", {128, 128, 128, 255}},
  };
  for (const Case& c : cases) {
    Color color;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
    EXPECT_EQ(Color32(color), c.expected) << c.text;
  }
  Color exact;
  ASSERT_TRUE(ColorUtility::TryParseHtmlString("#C3C3C3", exact));
  EXPECT_FLOAT_EQ(exact.r, 195.0f / 255.0f);
  EXPECT_EQ(exact.a, 1.0f);
}

TEST(ColorTest, RejectsMalformedTextAndKeepsTheColour) {
  // Only 3, 4, 6 or 8 hex digits after '#' are valid. Spaces are not trimmed, and a name must
  // match as a whole, so "reddish" is not read as "red".
  const char* bad[] = {"", "#", "FF8000", "#FF80A", "#FF80000", "#FF8000001", "#GG8000",
                       "#FF 800", " #FF8000", "reddish", "#FF8000FF00"};
  for (const char* text : bad) {
    // Starting from a known colour shows that a failed parse leaves the output untouched.
    Color color = Color::cyan();
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color)) << text;
    EXPECT_EQ(color, Color::cyan()) << text;
  }
}

TEST(ColorTest, WritesUpperCaseHex) {
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0, 1, 0.5f)), "0000FF80");
  // 2 clamps to FF, while -1 and NaN both become 00.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2, -1, NAN)), "FF0000");  // clamped
  Color round;
  ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f)), round));
  // Text keeps 8 bits per channel, so the round trip is compared as bytes; 0.2 becomes 51, for
  // example.
  EXPECT_EQ(Color32(round), Color32(Color(0.2f, 0.4f, 0.6f, 0.8f)));
}

TEST(ColorTest, ArithmeticAndConversions) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  // The product is taken per channel, alpha included.
  EXPECT_EQ(Color::red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  Color c(0.5f, 0.5f, 0.5f, 0.3f);
  EXPECT_NEAR(c.linear().r, 0.21404f, 1e-4f);
  // Only the colour channels go through the gamma curve; alpha is kept exactly.
  EXPECT_EQ(c.linear().a, 0.3f);
  EXPECT_NEAR(c.linear().gamma().g, 0.5f, 1e-5f);
  EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
  // 0.5 * 255 = 127.5 rounds to even.
  EXPECT_EQ(Color32(Color(0.5f, 0, 0, 1)).r, 128);
  // Byte interpolation drops the fraction, so 127.5 gives 127 here, unlike the rounding conversion
  // above.
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(127, 127, 127, 127));
}

}  // namespace
}  // namespace engine
