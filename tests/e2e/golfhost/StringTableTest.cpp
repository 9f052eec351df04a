/*
 * Checks how texts are filled with parameters and how they are looked up by key. FillFormat is
 * tested directly with a table of formats, and StringTable then uses such formats for the texts it
 * holds. Tables come from literals, from the demo file in the source tree, or from small files
 * written to a temporary folder to see how loading fails.
 */
#include "host/StringTable.h"

#include <gtest/gtest.h>

#include <limits>

#include "TempFolder.h"
#include "host/JsonFile.h"

namespace golfhost {
namespace {

TEST(StringTableTest, FillsJavaFormatSpecifiers) {
  struct Case {
    const char* text;
    std::vector<StringParam> params;
    const char* expected;
  };
  // A numbered specifier does not advance the plain ones, so "%1$s, %s, %s" gives a, a, b.
  // Precision stops at 20 decimals, and a specifier that is unknown or has no matching parameter
  // stays as written.
  const Case cases[] = {
      {"plain", {}, "plain"},
      {"Hole %d", {std::int32_t{7}}, "Hole 7"},
      {"Par %1$d", {std::int32_t{-4}}, "Par -4"},
      {"%s and %s", {std::string("a"), std::string("b")}, "a and b"},
      {"%2$s before %1$s", {std::string("a"), std::string("b")}, "b before a"},
      {"%1$s, %s, %s", {std::string("a"), std::string("b")}, "a, a, b"},
      {"%d%%", {std::int32_t{5}}, "5%"},
      {"%.1f m", {12.34f}, "12.3 m"},
      {"%f", {std::int32_t{3}}, "3.000000"},
      {"%s", {0.1f}, "0.1"},
      {"%.999f", {1.0f}, "1.00000000000000000000"},
      {"%f", {std::numeric_limits<float>::quiet_NaN()}, "NaN"},
      {"%f", {-std::numeric_limits<float>::infinity()}, "-Infinity"},
      {"%.2f", {3.4e38f}, "339999995214436424907732413799364296704.00"},
      {"missing %s %s", {std::string("one")}, "missing one %s"},
      {"%3$s", {std::string("one")}, "%3$s"},
      {"%0$s", {std::string("one")}, "%0$s"},
      {"%99999999999$s", {std::string("one")}, "%99999999999$s"},
      {"%x %", {std::int32_t{1}}, "%x %"},
      {"100%", {}, "100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillFormat(c.text, c.params), c.expected) << c.text;
}

TEST(StringTableTest, UnknownKeyAnswersTheKeyItself) {
  StringTable table({{"lbl_yard", "yd"}, {"golf_courses_hole_label", "Hole %1$d"}});
  EXPECT_EQ(table.Localized("lbl_yard"), "yd");
  EXPECT_EQ(table.Localized("golf_courses_hole_label", {std::int32_t{3}}), "Hole 3");
  EXPECT_EQ(table.Localized("lbl_unknown"), "lbl_unknown");
  EXPECT_EQ(table.Localized("lbl_unknown %s", {std::string("x")}), "lbl_unknown %s") << "a key is not a format";
  EXPECT_EQ(table.Localized("LBL_YARD"), "LBL_YARD") << "keys match exactly";
}

TEST(StringTableTest, LoadsTheDemoTable) {
  StringTable table = StringTable::Load(std::filesystem::path(TALVIK_SOURCE_DIR) / "data/demo/strings.json");
  // An unknown key answers itself, so a result that differs from the key proves the table has an
  // entry for it.
  for (const char* key : {"lbl_yard", "lbl_meter", "lbl_feet", "lbl_mph", "lbl_kph", "lbl_mps"})
    EXPECT_NE(table.Localized(key), key) << key;
}

TEST(StringTableTest, RejectsFilesThatAreNotAnObjectOfTexts) {
  auto dir = test::TempFolder();
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"{\"a\": ", "is not valid JSON"},
      {"[\"a\"]", "must hold one JSON object"},
      {"{\"a\": 3}", "the value of \"a\" is not a string"},
  };
  for (const Case& c : cases) {
    test::WriteFile(dir / "strings.json", c.text);
    try {
      // Expected to throw; reaching the next line records a failure that shows the file's text.
      StringTable::Load(dir / "strings.json");
      ADD_FAILURE() << c.text;
    } catch (const HostFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A file that doesn't exist is reported with the same exception type as bad content.
  EXPECT_THROW(StringTable::Load(dir / "absent.json"), HostFileError);
}

}  // namespace
}  // namespace golfhost
