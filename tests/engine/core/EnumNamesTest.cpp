/*
 * Pins down how enumerations turn into text and back. The TALVIK macros register member names for
 * EnumName and the TryParseEnum functions; an enumeration without them still works through its
 * number. The sample types vary in underlying type, gaps, sign and nesting, so that both the name
 * lookup and the range checks are exercised.
 */
#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace enumtest {

enum class Unit { Meters, Yards, Feet };
TALVIK_ENUM_NAMES(Unit, Meters, Yards, Feet)

enum class Event : int16_t { Started = 0, Completed = 4, Cancelled = -2 };
// Values with gaps, out of order and below zero: names must be matched by value, not by position.
TALVIK_ENUM_NAMES(Event, Started, Completed, Cancelled)

enum class Small : uint8_t { Low, High = 200 };
TALVIK_ENUM_NAMES(Small, Low, High)

enum class Unnamed { A, B };

struct Settings {
  enum class TurnOrder { Honors, Fixed };
  // The nested form of the macro is used inside the class that holds the enumeration.
  TALVIK_NESTED_ENUM_NAMES(TurnOrder, Honors, Fixed)
};

}  // namespace enumtest

using namespace enumtest;

TEST(EnumNamesTest, NameOfMemberOrNumber) {
  EXPECT_EQ(engine::EnumName(Unit::Yards), "Yards");
  EXPECT_EQ(engine::EnumName(static_cast<Unit>(7)), "7");
  EXPECT_EQ(engine::EnumName(static_cast<Unit>(-1)), "-1");
  EXPECT_EQ(engine::EnumName(Event::Cancelled), "Cancelled");
  EXPECT_EQ(engine::EnumName(Small::High), "High");
  // The underlying type is uint8_t, yet the result is the digits "255", not a single character.
  EXPECT_EQ(engine::EnumName(static_cast<Small>(255)), "255");
  EXPECT_EQ(engine::EnumName(Unnamed::B), "1");
  EXPECT_EQ(engine::EnumName(Settings::TurnOrder::Fixed), "Fixed");
}

TEST(EnumNamesTest, ParseExactNameOrAnyNumber) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // Surrounding blanks are dropped and one sign is allowed, but the rest must be an exact name or
  // a whole decimal number. "7" passes although no member has that value. The limits are those of
  // int: 2147483647 fits, 2147483648 does not.
  const Case cases[] = {
      {"Yards", true, 1},   {" Feet\t", true, 2}, {"1", true, 1},       {"7", true, 7},
      {"-3", true, -3},     {"+2", true, 2},      {" 0 ", true, 0},     {"yards", false, 0},
      {"", false, 0},       {"   ", false, 0},    {"1.5", false, 0},    {"Yards2", false, 0},
      {"1 2", false, 0},    {"-", false, 0},      {"+-1", false, 0},    {"2147483647", true, 2147483647},
      {"2147483648", false, 0}, {"-2147483648", true, -2147483647 - 1}, {"-2147483649", false, 0},
      {"0x1", false, 0},
  };
  for (const auto& c : cases) {
    // 99 is a marker: a failed parse must leave the output untouched.
    Unit unit = static_cast<Unit>(99);
    EXPECT_EQ(engine::TryParseEnum(c.text, unit), c.ok) << c.text;
    EXPECT_EQ(static_cast<int>(unit), c.ok ? c.value : 99) << c.text;
  }
}

TEST(EnumNamesTest, NumbersMustFitTheUnderlyingType) {
  Small small{};
  EXPECT_TRUE(engine::TryParseEnum("255", small));
  EXPECT_EQ(static_cast<int>(small), 255);
  // Out-of-range numbers are refused rather than wrapped; in uint8_t, 256 would turn into 0 and -1
  // into 255.
  EXPECT_FALSE(engine::TryParseEnum("256", small));
  EXPECT_FALSE(engine::TryParseEnum("-1", small));
  EXPECT_TRUE(engine::TryParseEnum("High", small));
  EXPECT_EQ(small, Small::High);

  Event event{};
  EXPECT_TRUE(engine::TryParseEnum("-32768", event));
  EXPECT_FALSE(engine::TryParseEnum("32768", event));
  EXPECT_TRUE(engine::TryParseEnum("Cancelled", event));
  EXPECT_EQ(event, Event::Cancelled);
}

TEST(EnumNamesTest, NestedAndUnnamedEnumerations) {
  Settings::TurnOrder order{};
  EXPECT_TRUE(engine::TryParseEnum("Fixed", order));
  EXPECT_EQ(order, Settings::TurnOrder::Fixed);
  Unnamed unnamed{};
  // No names are registered for this type, so even its real member name fails and just the number
  // is accepted.
  EXPECT_FALSE(engine::TryParseEnum("B", unnamed));
  EXPECT_TRUE(engine::TryParseEnum("1", unnamed));
  EXPECT_EQ(unnamed, Unnamed::B);
}

TEST(EnumNamesTest, IgnoreCaseVariant) {
  Unit unit{};
  EXPECT_TRUE(engine::TryParseEnumIgnoreCase("FEET", unit));
  EXPECT_EQ(unit, Unit::Feet);
  EXPECT_TRUE(engine::TryParseEnumIgnoreCase(" yards ", unit));
  EXPECT_EQ(unit, Unit::Yards);
  EXPECT_FALSE(engine::TryParseEnumIgnoreCase("furlongs", unit));
}
