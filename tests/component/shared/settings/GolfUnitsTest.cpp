/*
 * Covers the path from a value in meters or meters per second to the text shown for it: conversion
 * factor, rounding, unit label and the choice of unit from the stored settings. Tests of plain
 * numbers need no fixture. Tests that use labels run with a host that answers from a table of
 * translations and records each call. Many cases pass enum values outside the defined range,
 * because every group of functions has its own fallback unit. Expected texts are given literally,
 * so the rounding rules can be read from the tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "component/shared/host/AnsweringHost.h"
#include "component/shared/settings/SettingsStoresFixture.h"
#include "src/shared/host/LocalizationPlugin.h"
#include "src/shared/settings/Conversion.h"
#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/InvariantLowerCase.h"

namespace Talvik::Test {
namespace {

using namespace Shared;
using Texts = std::vector<std::string>;

constexpr float Inf = std::numeric_limits<float>::infinity();

// Makes an enum value that has no member, to reach the fallback branches.
template <class E>
E Undefined(int value) {
  return static_cast<E>(value);
}

// Unit texts need the host's translations: a fixed table, recorded calls.
class GolfUnitsTest : public SettingsStoresTest {
 protected:
  void SetUp() override {
    SettingsStoresTest::SetUp();
    // Clears what an earlier test left in the plugin before the new host is installed.
    LocalizationPlugin::Reset();
    // The handler looks in the labels member at each call, so a test can change or erase a
    // translation and see the effect at once.
    answering.Install([this](const engine::HostCall& call) -> std::optional<engine::HostValue> {
      // Any other method is left without an answer from this table.
      if (call.method != "getLocalizedStringNoParam") return std::nullopt;
      auto found = labels.find(call.args.at(0).text);
      // A key without a translation is answered with a host null, which is different from giving
      // no answer at all.
      return found == labels.end() ? engine::HostValue::Null() : engine::HostValue::String(found->second);
    });
  }
  void TearDown() override {
    LocalizationPlugin::Reset();
    SettingsStoresTest::TearDown();
  }

  // Counts the translation requests so far; a test compares it before and after a call to see
  // whether the host was asked.
  std::size_t LookUps() const { return answering.CallsTo("getLocalizedStringNoParam").size(); }

  // The long names come in mixed case and one of them in Cyrillic, so lower-casing has something
  // to change.
  std::map<std::string, std::string> labels{
      {"lbl_meter", "m"},
      {"lbl_yard", "yd"},
      {"lbl_foot", "ft"},
      {"lbl_inch", "in"},
      {"lbl_cm", "cm"},
      {"lbl_kmh", "km/h"},
      {"lbl_mph", "mph"},
      {"lbl_m_per_second", "m/s"},
      {"golfsim_label_kph", "KPH"},
      {"golfsim_label_mph", "MPH"},
      {"common_meters_string", "Meters"},
      {"common_yards_string", "YARDS"},
      {"common_feet_string", "Feet"},
      {"common_inch_string", "Дюймы"},
      {"common_abbrev_revolutions_per_minute_string", "rpm"},
  };
  // Declared after the labels and therefore destroyed before them, since its handler reads that
  // map.
  AnsweringHost answering;
};

// Each conversion is checked on its own at 10 units, so a wrong factor is traced to its row index.
TEST(ConversionTest, EachPairUsesItsOwnFactor) {
  struct Case {
    float (*convert)(float);
    float expected;  // of 10 units
  };
  const Case cases[] = {
      {Conversion::MetersToYards, 10.936f},     {Conversion::YardsToMeters, 9.144f},
      {Conversion::MetersToFeet, 32.8084f},     {Conversion::MetersToInches, 393.7008f},
      {Conversion::InchesToMeters, 0.254f},     {Conversion::MetersToCentimeters, 1000.0f},
      {Conversion::FeetToMeters, 3.048f},       {Conversion::MpsToMph, 22.369363f},
      {Conversion::MphToMps, 4.4704f},          {Conversion::MphToKmph, 16.09344f},
      {Conversion::KmphToMph, 6.213712f},       {Conversion::MpsToKmph, 36.0f},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_FLOAT_EQ(cases[i].convert(10.0f), cases[i].expected) << i;
  // The rounded yard factor makes the round trip inexact.
  EXPECT_NEAR(Conversion::YardsToMeters(Conversion::MetersToYards(100.0f)), 99.9988f, 1e-4f);
}

TEST(GolfUnitsValuesTest, ValuesInEachUnitWithTheFallbacks) {
  EXPECT_EQ(GolfUnits::DistanceValue(10.0f, DistanceUnitType::Meters), 10.0f);
  EXPECT_FLOAT_EQ(GolfUnits::DistanceValue(10.0f, DistanceUnitType::Yards), 10.936f);
  EXPECT_FLOAT_EQ(GolfUnits::DistanceValue(10.0f, DistanceUnitType::Feet), 32.8084f);
  EXPECT_FLOAT_EQ(GolfUnits::DistanceValue(10.0f, DistanceUnitType::Inches), 393.7008f);
  // A distance unit outside the enum is treated as yards.
  EXPECT_FLOAT_EQ(GolfUnits::DistanceValue(10.0f, Undefined<DistanceUnitType>(9)), 10.936f);

  EXPECT_FLOAT_EQ(GolfUnits::DistanceInMeters(109.36f, DistanceUnitType::Yards), 99.99878f);
  EXPECT_FLOAT_EQ(GolfUnits::DistanceInMeters(10.0f, DistanceUnitType::Feet), 3.048f);
  EXPECT_FLOAT_EQ(GolfUnits::DistanceInMeters(100.0f, DistanceUnitType::Inches), 2.54f);
  EXPECT_EQ(GolfUnits::DistanceInMeters(5.0f, DistanceUnitType::Meters), 5.0f);
  // The way back has a different fallback: an undefined unit is taken as meters and the value
  // returned unchanged. An undefined unit therefore does not survive a round trip.
  EXPECT_EQ(GolfUnits::DistanceInMeters(5.0f, Undefined<DistanceUnitType>(-1)), 5.0f);

  EXPECT_FLOAT_EQ(GolfUnits::SpeedValue(10.0f, SpeedUnitType::KilometersPerHour), 36.0f);
  EXPECT_FLOAT_EQ(GolfUnits::SpeedValue(10.0f, SpeedUnitType::MilesPerHour), 22.369363f);
  // Undefined speed units leave the value in meters per second.
  EXPECT_EQ(GolfUnits::SpeedValue(10.0f, Undefined<SpeedUnitType>(5)), 10.0f);

  EXPECT_FLOAT_EQ(GolfUnits::ElevationValue(10.0f, ElevationUnitType::Yards), 10.936f);
  EXPECT_FLOAT_EQ(GolfUnits::ElevationValue(10.0f, ElevationUnitType::Feet), 32.8084f);
  EXPECT_FLOAT_EQ(GolfUnits::ElevationValue(10.0f, ElevationUnitType::Inches), 393.7008f);
  EXPECT_FLOAT_EQ(GolfUnits::ElevationValue(10.0f, ElevationUnitType::Centimeters), 1000.0f);
  // Undefined elevation units leave the value in meters, unlike distances, which fall back to
  // yards.
  EXPECT_EQ(GolfUnits::ElevationValue(10.0f, Undefined<ElevationUnitType>(9)), 10.0f);

  EXPECT_FLOAT_EQ(GolfUnits::WindSpeedValue(10.0f, MeasurementUnitType::Metric), 36.0f);
  EXPECT_FLOAT_EQ(GolfUnits::WindSpeedValue(10.0f, MeasurementUnitType::StatuteUK), 22.369363f);
  // Anything but the metric system gives miles per hour, values outside the enum included.
  EXPECT_FLOAT_EQ(GolfUnits::WindSpeedValue(10.0f, Undefined<MeasurementUnitType>(7)), 22.369363f);
}

TEST(GolfUnitsValuesTest, IntegerTextsRoundHalvesToEvenInSinglePrecision) {
  struct Case {
    float value;
    const char* expected;
  };
  // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 0.49999997 is not an exact
  // half, but adding 0.5 in single precision already gives 1.0, so the result is 1. Negative
  // values mirror the positive ones. 2147483520 is the largest float that still fits a 32-bit
  // integer.
  const Case cases[] = {
      {0.0f, "0"},         {-0.0f, "0"},           {0.5f, "0"},           {1.5f, "2"},
      {2.5f, "2"},         {3.5f, "4"},            {2.4999f, "2"},        {2.5001f, "3"},
      {-0.4f, "0"},        {-0.6f, "-1"},          {-1.5f, "-2"},         {-2.5f, "-2"},
      {-3.5f, "-4"},       {4194304.5f, "4194304"}, {2147483520.0f, "2147483520"},
      // floor(v + 0.5) in float: these sums round up before the floor.
      {0.49999997f, "1"},  {-0.49999997f, "-1"},   {8388609.0f, "8388610"}, {16777216.0f, "16777216"},
      // What the original's conversion gives where there is no 32-bit integer.
      {-2147483648.0f, "-2147483648"}, {2147483648.0f, "-2147483648"}, {1e10f, "-2147483648"},
      {Inf, "-2147483648"},            {-Inf, "-2147483648"},          {std::nanf(""), "-2147483648"},
  };
  // Metres are shown unconverted, so the elevation text is the rounding alone.
  for (const Case& c : cases)
    EXPECT_EQ(GolfUnits::ElevationString(c.value, ElevationUnitType::Meters), c.expected) << c.value;
}

TEST(GolfUnitsValuesTest, DistanceStrings) {
  struct Case {
    float meters;
    DistanceUnitType unit;
    int decimals;
    const char* expected;
  };
  // With 0 decimals the integer rounding applies, so 2.5 gives "2" and infinity gives the smallest
  // int. With decimals, halves move away from zero: 0.125 gives "0.13" and -1.25 gives "-1.3". The
  // float nearest to 1.05 lies just below it but still gives "1.1", so the rounding follows the
  // short decimal digits and not the exact binary value. A small negative keeps its sign, as in
  // "-0.0".
  const Case cases[] = {
      {91.44f, DistanceUnitType::Yards, 0, "100"},  // 99.9988 yd
      {100.0f, DistanceUnitType::Yards, 0, "109"},
      {1.5f, DistanceUnitType::Meters, 0, "2"},
      {2.5f, DistanceUnitType::Meters, 0, "2"},
      {2.5f, DistanceUnitType::Meters, 1, "2.5"},
      {100.0f, DistanceUnitType::Meters, 2, "100.00"},
      {100.0f, DistanceUnitType::Yards, 2, "109.36"},
      {1.0f, DistanceUnitType::Feet, 1, "3.3"},
      {1.0f, DistanceUnitType::Inches, 2, "39.37"},
      {1.05f, DistanceUnitType::Meters, 1, "1.1"},
      {0.125f, DistanceUnitType::Meters, 2, "0.13"},
      {-1.25f, DistanceUnitType::Meters, 1, "-1.3"},
      {-0.04f, DistanceUnitType::Meters, 1, "-0.0"},
      {-2.5f, DistanceUnitType::Meters, 0, "-2"},
      {0.0f, DistanceUnitType::Meters, 3, "0.000"},
      {1.0f, DistanceUnitType::Meters, 10, "1.0000000000"},
      {100.0f, Undefined<DistanceUnitType>(5), 0, "109"},
      {std::nanf(""), DistanceUnitType::Meters, 1, "NaN"},
      {Inf, DistanceUnitType::Meters, 2, "Infinity"},
      {Inf, DistanceUnitType::Meters, 0, "-2147483648"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GolfUnits::DistanceString(c.meters, c.unit, c.decimals), c.expected)
        << c.meters << " in " << engine::EnumName(c.unit) << " with " << c.decimals;
  // A negative number of decimals is refused with an exception and not treated as 0.
  EXPECT_THROW(GolfUnits::DistanceString(1.0f, DistanceUnitType::Meters, -1), std::invalid_argument);
}

TEST(GolfUnitsValuesTest, SpeedAndWindTexts) {
  EXPECT_EQ(GolfUnits::WindSpeedString(10.0f, MeasurementUnitType::StatuteUK), "22");
  EXPECT_EQ(GolfUnits::WindSpeedString(10.0f, MeasurementUnitType::Statute), "22");
  EXPECT_EQ(GolfUnits::WindSpeedString(10.0f, MeasurementUnitType::Metric), "36");
  // An undefined system falls back to miles per hour, as both statute systems use: 10 m/s is 22.37
  // mph, shown as "22".
  EXPECT_EQ(GolfUnits::WindSpeedString(10.0f, Undefined<MeasurementUnitType>(-3)), "22");
  EXPECT_EQ(GolfUnits::SpeedString(10.0f, SpeedUnitType::KilometersPerHour), "36");
  EXPECT_EQ(GolfUnits::SpeedString(10.0f, SpeedUnitType::MilesPerHour), "22");
  // Meters per second are shown unconverted, so this is the half-to-even rule again: 2.5 becomes
  // "2", and -3.5 in the next line becomes "-4".
  EXPECT_EQ(GolfUnits::SpeedString(2.5f, SpeedUnitType::MetersPerSecond), "2");
  EXPECT_EQ(GolfUnits::SpeedString(-3.5f, Undefined<SpeedUnitType>(9)), "-4");
}

TEST(GolfUnitsValuesTest, PuttingElevationUnit) {
  // Yards, feet and inches all turn into inches for putting. Meters, centimeters and undefined
  // values turn into centimeters.
  const std::pair<ElevationUnitType, ElevationUnitType> cases[] = {
      {ElevationUnitType::Meters, ElevationUnitType::Centimeters},
      {ElevationUnitType::Yards, ElevationUnitType::Inches},
      {ElevationUnitType::Feet, ElevationUnitType::Inches},
      {ElevationUnitType::Inches, ElevationUnitType::Inches},
      {ElevationUnitType::Centimeters, ElevationUnitType::Centimeters},
      {Undefined<ElevationUnitType>(9), ElevationUnitType::Centimeters},
      {Undefined<ElevationUnitType>(-1), ElevationUnitType::Centimeters},
  };
  for (auto [unit, expected] : cases)
    EXPECT_EQ(GolfUnits::GetPuttingStateElevationUnit(unit), expected) << engine::EnumName(unit);
}

TEST_F(GolfUnitsTest, UnitLabelsComeFromTheHostAtEveryCall) {
  EXPECT_EQ(GolfUnits::AbbreviatedDistanceUnitString(DistanceUnitType::Meters), "m");
  EXPECT_EQ(GolfUnits::AbbreviatedDistanceUnitString(DistanceUnitType::Yards), "yd");
  EXPECT_EQ(GolfUnits::AbbreviatedDistanceUnitString(DistanceUnitType::Feet), "ft");
  EXPECT_EQ(GolfUnits::AbbreviatedDistanceUnitString(DistanceUnitType::Inches), "in");
  // The label falls back to yards just like the value does, so number and unit still belong
  // together for an undefined unit.
  EXPECT_EQ(GolfUnits::AbbreviatedDistanceUnitString(Undefined<DistanceUnitType>(5)), "yd");
  EXPECT_EQ(GolfUnits::AbbreviatedDistanceUnitString(Undefined<DistanceUnitType>(-1)), "yd");

  EXPECT_EQ(GolfUnits::ElevationUnitString(ElevationUnitType::Meters), "m");
  EXPECT_EQ(GolfUnits::ElevationUnitString(ElevationUnitType::Yards), "yd");
  EXPECT_EQ(GolfUnits::ElevationUnitString(ElevationUnitType::Feet), "ft");
  EXPECT_EQ(GolfUnits::ElevationUnitString(ElevationUnitType::Inches), "in");
  EXPECT_EQ(GolfUnits::ElevationUnitString(ElevationUnitType::Centimeters), "cm");
  // Here the fallback is meters, again the same as for the elevation value.
  EXPECT_EQ(GolfUnits::ElevationUnitString(Undefined<ElevationUnitType>(9)), "m");

  EXPECT_EQ(GolfUnits::SpeedUnitString(SpeedUnitType::KilometersPerHour), "km/h");
  EXPECT_EQ(GolfUnits::SpeedUnitString(SpeedUnitType::MilesPerHour), "mph");
  EXPECT_EQ(GolfUnits::SpeedUnitString(SpeedUnitType::MetersPerSecond), "m/s");
  // Undefined speed units are labelled m/s, which fits their unconverted value.
  EXPECT_EQ(GolfUnits::SpeedUnitString(Undefined<SpeedUnitType>(3)), "m/s");
  // Wind speeds use their own translation keys, so the label is "KPH" and not the "km/h" of the
  // other speeds.
  EXPECT_EQ(GolfUnits::WindSpeedUnitString(MeasurementUnitType::Metric), "KPH");
  EXPECT_EQ(GolfUnits::WindSpeedUnitString(MeasurementUnitType::StatuteUK), "MPH");
  EXPECT_EQ(GolfUnits::SpinUnitString(), "rpm");

  // Nothing is cached: a new translation shows at the next call.
  const std::size_t before = LookUps();
  labels["lbl_yard"] = "yds";
  EXPECT_EQ(GolfUnits::AbbreviatedDistanceUnitString(DistanceUnitType::Yards), "yds");
  // Exactly one more request shows that the text came from the host, and that a single call does
  // not ask twice.
  EXPECT_EQ(LookUps(), before + 1);
  // A missing translation reads as empty text.
  labels.erase("lbl_cm");
  // The erased key makes the host answer null, and the caller still gets a string.
  EXPECT_EQ(GolfUnits::ElevationUnitString(ElevationUnitType::Centimeters), "");
}

TEST_F(GolfUnitsTest, LongDistanceUnitNamesAreLowerCased) {
  EXPECT_EQ(GolfUnits::DistanceUnitString(DistanceUnitType::Meters), "meters");
  EXPECT_EQ(GolfUnits::DistanceUnitString(DistanceUnitType::Yards), "yards");
  EXPECT_EQ(GolfUnits::DistanceUnitString(DistanceUnitType::Feet), "feet");
  // Lower-casing has to work on multi-byte letters too, since translations are not limited to
  // ASCII.
  EXPECT_EQ(GolfUnits::DistanceUnitString(DistanceUnitType::Inches), "дюймы");
  // The long names share the yards fallback of the short ones.
  EXPECT_EQ(GolfUnits::DistanceUnitString(Undefined<DistanceUnitType>(8)), "yards");
}

TEST(InvariantLowerCaseTest, CapitalsOfCasedScriptsOnly) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"YARDS 12", "yards 12"},
      {"ÀÉÎÕÜ ÆØÞ × ß", "àéîõü æøþ × ß"},
      {"ĄĆĘŁŃŚŹŻ Ÿ İ", "ąćęłńśźż ÿ i"},
      {"ΜΈΤΡΑ Ώ", "μέτρα ώ"},
      {"МЕТРЫ ЁЇ", "метры ёї"},
      {"ՄԵՏՐ", "մետր"},
      {"ヤード 码 야드", "ヤード 码 야드"},
      // Bytes that are not UTF-8 pass through; the text around them is still lowered.
      {"\xFF" "A\xC3" "B\xE2\x82", "\xFF" "a\xC3" "b\xE2\x82"},
      {"\xC0\x81" "C", "\xC0\x81" "c"},  // overlong form of 'A' stays as it is
  };
  for (const Case& c : cases) EXPECT_EQ(InvariantLowerCase::ToLower(c.text), c.expected) << c.text;
}

// The flag in these calls selects the stored putting unit when true and the general distance unit
// when false.
TEST_F(GolfUnitsTest, DistanceTextsFollowTheStoredUnits) {
  Measurement::SetDistanceUnitType(DistanceUnitType::Yards);
  Measurement::SetPuttingDistanceUnitType(DistanceUnitType::Feet);
  // 3 m are 9.84 ft, shown as "9.8" with one decimal; the same 3 m are 3.28 yd, shown as "3"
  // without decimals.
  EXPECT_EQ(GolfUnits::DistanceString(3.0f, true, 1), "9.8");
  EXPECT_EQ(GolfUnits::DistanceString(3.0f, false, 0), "3");
  EXPECT_EQ(GolfUnits::DistanceStringWithUnits(3.0f, true, 1), "9.8 ft");
  EXPECT_EQ(GolfUnits::DistanceStringWithUnits(3.0f, false, 0), "3 yd");
  // A unit passed by the caller is used as it is, whatever the settings hold.
  EXPECT_EQ(GolfUnits::DistanceStringWithUnits(91.44f, DistanceUnitType::Yards, 0), "100 yd");
  // Without an argument the label belongs to the general distance unit, here yards, and not to the
  // putting unit of feet.
  EXPECT_EQ(GolfUnits::AbbreviatedDistanceUnitString(), "yd");

  // Read at each call: a later change applies at once.
  Measurement::SetDistanceUnitType(DistanceUnitType::Meters);
  EXPECT_EQ(GolfUnits::DistanceStringWithUnits(3.0f, false, 0), "3 m");
  EXPECT_EQ(GolfUnits::AbbreviatedDistanceUnitString(), "m");
}

TEST_F(GolfUnitsTest, SplitPuttingElevations) {
  struct Case {
    float meters;
    ElevationUnitType unit;
    Texts expected;
  };
  // In the metric branch, values below 1 m are shown in whole centimeters and larger ones in
  // meters with one decimal. Centimeters as the unit always gives meters here, so 0.25 reads
  // "0.3". Feet and yards start from inches and split only above 12: 0.5 m is 19.685 in, which
  // gives 1 ft 7 in with the fraction cut off. Without a split the inches are rounded, so -0.5 m
  // is "-20" and 0.1 m is "4".
  const Case cases[] = {
      {0.25f, ElevationUnitType::Meters, {"25", "cm"}},
      {0.005f, ElevationUnitType::Meters, {"0", "cm"}},  // 0.5 cm: half to even
      {-0.3f, ElevationUnitType::Meters, {"-30", "cm"}},
      {std::nanf(""), ElevationUnitType::Meters, {"-2147483648", "cm"}},
      {1.0f, ElevationUnitType::Meters, {"1.0", "m"}},
      {2.45f, ElevationUnitType::Meters, {"2.5", "m"}},
      {0.25f, ElevationUnitType::Centimeters, {"0.3", "m"}},
      {0.5f, Undefined<ElevationUnitType>(7), {"0.5", "m"}},
      {0.3048f, ElevationUnitType::Feet, {"12", "in"}},  // 12.000 in is not above 12
      {0.5f, ElevationUnitType::Feet, {"1", "ft", "7", "in"}},  // 19.685 in
      {1.0f, ElevationUnitType::Yards, {"3", "ft", "3", "in"}},  // 39.37 in
      {0.1f, ElevationUnitType::Inches, {"4", "in"}},
      {-0.5f, ElevationUnitType::Feet, {"-20", "in"}},
      // No integer holds infinity: the original's INT_MIN, split into feet and inches.
      {Inf, ElevationUnitType::Feet, {"-178956970", "ft", "-8", "in"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GolfUnits::GetSplitPuttingElevationString(c.meters, c.unit), c.expected)
        << c.meters << " in " << engine::EnumName(c.unit);

  // The form without a unit reads the stored elevation unit at each call, so the same 0.5 m
  // changes from feet and inches to centimeters once the setting changes.
  Measurement::SetElevationUnitType(ElevationUnitType::Feet);
  EXPECT_EQ(GolfUnits::GetPuttingElevationString(0.5f), (Texts{"1", "ft", "7", "in"}));
  Measurement::SetElevationUnitType(ElevationUnitType::Meters);
  EXPECT_EQ(GolfUnits::GetPuttingElevationString(0.5f), (Texts{"50", "cm"}));
}

}  // namespace
}  // namespace Talvik::Test
