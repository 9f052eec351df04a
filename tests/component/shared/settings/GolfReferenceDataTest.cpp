/*
 * Compares the club, terrain, course and hole data with expected values written out by hand. Enum
 * tables are checked in both directions, from value to text and back, and their sizes are compared
 * so that a new member needs a new row here. The course tests read the logged warnings to see
 * which check failed. The last test uses course and biome ids as keys of a map configuration and
 * follows its fallbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/math/ColorUtility.h"
#include "src/shared/settings/BiomeMapId.h"
#include "src/shared/settings/CourseInfo.h"
#include "src/shared/settings/CourseMapId.h"
#include "src/shared/settings/Extensions.h"
#include "src/shared/settings/GolfClubEnumUtils.h"
#include "src/shared/settings/TerrainTypeExtensions.h"
#include "src/shared/util/MapConfiguration.h"

namespace Talvik::Test {
namespace {

using namespace Shared;

// One row per club: the number behind the enum member, its name, its short label and its colour.
struct ClubCase {
  int value;
  const char* member;
  const char* label;  // null: none
  const char* color;  // upper-case RRGGBB
};

// The reference table, written out independently of the code's own.
const ClubCase Clubs[] = {
    {0, "Unknown", nullptr, "C3C3C3"},        {1, "Driver", "D", "A606BC"},
    {2, "ThreeWood", "3w", "D32020"},         {3, "FiveWood", "5w", "E85F15"},
    {4, "OneHybrid", "1h", "DF4D18"},         {5, "TwoHybrid", "2h", "E85F15"},
    {6, "ThreeHybrid", "3h", "F27019"},       {7, "FourHybrid", "4h", "FF841E"},
    {8, "FiveHybrid", "5h", "FF9735"},        {9, "SixHybrid", "6h", "E4A700"},
    {10, "OneIron", "1i", "DF4D18"},          {11, "TwoIron", "2i", "E85F15"},
    {12, "ThreeIron", "3i", "F27019"},        {13, "FourIron", "4i", "FF841E"},
    {14, "FiveIron", "5i", "FF9735"},         {15, "SixIron", "6i", "E4A700"},
    {16, "SevenIron", "7i", "EDB312"},        {17, "EightIron", "8i", "F5BF2A"},
    {18, "NineIron", "9i", "FACA48"},         {19, "PitchingWedge", "Pw", "4F28C0"},
    {20, "GapWedge", "Gw", "6439E4"},         {21, "SandWedge", "Sw", "815AF7"},
    {22, "LobWedge", "Lw", "AA8DFC"},         {23, "Putter", "P", "004BA0"},
    {24, "TwoWood", "2w", "B10D0D"},          {25, "FourWood", "4w", "DF4D18"},
    {26, "SevenWood", "7w", "F27019"},        {27, "NineWood", "9w", "FF841E"},
    {28, "ElevenWood", "11", "FF9735"},       {29, "ThirteenWood", "13", "E4A700"},
    {30, "FifteenWood", "15", "EDB312"},      {31, "SeventeenWood", "17", "F5BF2A"},
    {32, "NineteenWood", "19", "FACA48"},     {33, "TwentyOneWood", "21", "4F28C0"},
    {34, "TwentyThreeWood", "23", "6439E4"},  {35, "TwentyFiveWood", "25", "815AF7"},
    {36, "SevenHybrid", "7h", "EDB312"},      {37, "EightHybrid", "8h", "F5BF2A"},
    {38, "NineHybrid", "9h", "FACA48"},       {39, "PitchingWedgeHybrid", "Ph", "4F28C0"},
    {40, "GapWedgeHybrid", "Gh", "6439E4"},   {41, "SandWedgeHybrid", "Sh", "815AF7"},
    {42, "LobWedgeHybrid", "Lh", "AA8DFC"},   {43, "ApproachWedge", "Aw", "734AEE"},
    {44, "AWHybrid", "Ah", "734AEE"},         {45, "MiniDriver", "Md", "AF0A65"},
};

TEST(GolfClubTest, EveryClubHasItsLabelColourAndId) {
  // With equal counts, and each row checked below, no enum member can go without a row in the
  // table.
  ASSERT_EQ(engine::EnumMembers<GolfClubEnum>().size(), std::size(Clubs));
  for (const ClubCase& c : Clubs) {
    const auto club = static_cast<GolfClubEnum>(c.value);
    // Adds the club's name to any failure message from this round of the loop.
    SCOPED_TRACE(c.member);
    EXPECT_EQ(engine::EnumName(club), c.member);
    // The id of a club is its enum value, so looking up the number must give the same member.
    EXPECT_EQ(GolfClubEnumUtils::GetClubFromId(c.value), club);
    const engine::Color color = Extensions::GetClubColor(club);
    EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGB(color), c.color);
    // The RRGGBB text has no alpha, so full opacity is checked separately.
    EXPECT_EQ(color.a, 1.0f);
    const std::optional<std::string> label = Extensions::GetClubAbbrevName(club);
    if (c.label) {
      EXPECT_EQ(label, c.label);
      // The way back from the label also proves the labels unique: if two clubs shared one, the
      // lookup could not return both.
      EXPECT_EQ(GolfClubEnumUtils::GetClubEnumFromLabel(c.label), club);
    } else {
      EXPECT_FALSE(label.has_value());
    }
  }
}

TEST(GolfClubTest, ValuesAndLabelsThatNameNoClub) {
  // 46 is the first value after the last club. The smallest int is written as a subtraction
  // because 2147483648 does not fit an int literal.
  for (int value : {46, -1, 1000, -2147483647 - 1}) {
    const auto club = static_cast<GolfClubEnum>(value);
    // Values outside the enum get the same grey as Unknown, have no label and turn into Unknown
    // when read as an id.
    EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGB(Extensions::GetClubColor(club)), "C3C3C3") << value;
    EXPECT_FALSE(Extensions::GetClubAbbrevName(club).has_value()) << value;
    EXPECT_EQ(GolfClubEnumUtils::GetClubFromId(value), GolfClubEnum::Unknown) << value;
  }
  // Labels match exactly, letter case included.
  for (const char* text : {"pw", "PW", "d", "?", "", " D", "3W", "Driver"})
    EXPECT_EQ(GolfClubEnumUtils::GetClubEnumFromLabel(text), GolfClubEnum::Unknown) << text;
}

TEST(TerrainTypeTest, TagsAndValues) {
  const std::pair<int, const char*> types[] = {
      {0, "Unknown"}, {1, "Green"}, {2, "Fairway"}, {3, "Fringe"}, {4, "Rough"},   {5, "Sand"},
      {6, "Teebox"},  {7, "Path"},  {8, "Mulch"},   {9, "Water"},  {10, "Rough2"}, {11, "Cliff"},
  };
  // A terrain type added without a row here fails at this line.
  ASSERT_EQ(engine::EnumMembers<TerrainType>().size(), std::size(types));
  for (auto [value, name] : types) {
    const auto type = static_cast<TerrainType>(value);
    EXPECT_EQ(engine::EnumName(type), name);
    // Unknown is left out because its tag is "UnknownTerrain" and not its member name; it is
    // checked after the loop.
    if (value == 0) continue;
    EXPECT_EQ(TerrainTypeExtensions::Tag(type), name);
    EXPECT_EQ(TerrainTypeExtensions::TerrainTypeFromTagName(name), type);
  }
  EXPECT_EQ(TerrainTypeExtensions::Tag(TerrainType::Unknown), "UnknownTerrain");
  // 12 is the first value after Cliff and -1 lies below the range; both give the tag of Unknown.
  EXPECT_EQ(TerrainTypeExtensions::Tag(static_cast<TerrainType>(12)), "UnknownTerrain");
  EXPECT_EQ(TerrainTypeExtensions::Tag(static_cast<TerrainType>(-1)), "UnknownTerrain");
  // Tags must match exactly, so lower-case "water" is not Water, and neither Unknown's name nor
  // its tag needs an entry of its own to come back as Unknown.
  for (const char* tag : {"Beach", "UnknownTerrain", "Unknown", "water", "", "Rough3"})
    EXPECT_EQ(TerrainTypeExtensions::TerrainTypeFromTagName(tag), TerrainType::Unknown) << tag;
}

// Builds one hole for each par, numbered from 1, with the url "holes/<number>.zip". Pars 4 and 3
// give holes 1 and 2.
std::vector<HoleInfo> Holes(std::initializer_list<int> pars) {
  std::vector<HoleInfo> holes;
  int number = 1;
  for (int par : pars) {
    holes.emplace_back(number, par, "holes/" + std::to_string(number) + ".zip");
    ++number;
  }
  return holes;
}

TEST(CourseInfoTest, TotalParSumsTheHoles) {
  EXPECT_EQ(CourseInfo(1, "Links", Holes({4, 3, 5}), 2, "", "").TotalPar(), 12);
  // A course without holes has a sum of 0, and the call needs no special case.
  EXPECT_EQ(CourseInfo(1, "Links", {}, 2, "", "").TotalPar(), 0);
}

// Each row lists the exact warnings, so a check that runs on after the first failure would show up
// as an extra text.
TEST(CourseInfoTest, ValidityStopsAtTheFirstFailure) {
  struct Case {
    CourseInfo course;
    bool valid;
    std::vector<std::string> warnings;
  };
  std::vector<HoleInfo> withEmptyUrl = Holes({4, 3});
  // Puts a hole without a url between two good ones, so the failure comes from the middle of the
  // list and not from its first hole.
  withEmptyUrl.emplace(withEmptyUrl.begin() + 1, 2, 4, "");
  // Rows with several faults fix the order of the checks. Id 0 with no name and no holes reports
  // the holes only, and id -3 with no name reports the id only. A bad hole gives two warnings, the
  // one about its url first.
  const Case cases[] = {
      {CourseInfo(7, "Links", Holes({4, 3}), 1, "greens.zip", "Fife"), true, {}},
      {CourseInfo(0, "", {}, 1, "", ""), false, {"Missing or 0 holes."}},
      {CourseInfo(7, "Links", withEmptyUrl, 1, "", ""), false, {"Invalid url.", "Invalid hole."}},
      {CourseInfo(0, "Links", Holes({4}), 1, "", ""), false, {"Invalid course id."}},
      {CourseInfo(-3, "", Holes({4}), 1, "", ""), false, {"Invalid course id."}},
      {CourseInfo(7, "", Holes({4}), 1, "", ""), false, {"Invalid course name."}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // A new capture for each row keeps the warnings of one course out of the next comparison.
    engine::LogCapture capture;
    EXPECT_EQ(cases[i].course.IsValid(), cases[i].valid) << i;
    EXPECT_EQ(capture.Texts(engine::LogType::Warning), cases[i].warnings) << i;
    // The count over all log types equals the number of warnings, so nothing was logged at another
    // level.
    EXPECT_EQ(capture.Texts().size(), cases[i].warnings.size()) << i;
  }
}

// A slash is added only where the base does not end in one. A url that starts with a slash
// replaces the base, and an empty url leaves the base as it is, with no slash added.
TEST(HoleInfoTest, HoleMapFilePathJoinsLikeTheDevice) {
  struct Case {
    const char* base;
    const char* url;
    const char* expected;
  };
  const Case cases[] = {
      {"", "holes/1.zip", "holes/1.zip"},
      {"/data/courses", "holes/1.zip", "/data/courses/holes/1.zip"},
      {"/data/courses/", "holes/1.zip", "/data/courses/holes/1.zip"},
      {"/data/courses", "/sdcard/1.zip", "/sdcard/1.zip"},
      {"assets://courses", "1.zip", "assets://courses/1.zip"},
      {"/data/courses", "", "/data/courses"},
  };
  for (const Case& c : cases) {
    const HoleInfo hole(1, 4, c.url);
    EXPECT_EQ(hole.GetHoleMapFilePath(c.base), c.expected) << c.base << " + " << c.url;
    // The url itself stays as it was given; joining affects only the returned path.
    EXPECT_EQ(hole.GetHoleURL(), c.url);
  }
}

// The id assets are the keys of the per-course and per-biome configurations.
TEST(MapIdTest, IdsKeyTheMapConfigurations) {
  // The tables are filled with shared id objects, but the lookups below pass a plain number and a
  // plain name, so keys are matched by what they hold.
  MapConfiguration<std::string> configuration;
  configuration.SetDefault("default");
  configuration.CourseMappingsTable().Add(std::make_shared<const CourseMapId>(12), "course 12");
  configuration.BiomeMappingsTable().Add(std::make_shared<const BiomeMapId>("Desert"), "desert");
  // Both tables have a match here, and the course wins over the biome.
  EXPECT_EQ(configuration.GetConfiguration(12, "Desert"), "course 12");
  // No mapping exists for course 3, so the biome decides.
  EXPECT_EQ(configuration.GetConfiguration(3, "Desert"), "desert");
  // Biome names are compared with letter case, so "desert" finds nothing and the default is used.
  EXPECT_EQ(configuration.GetConfiguration(3, "desert"), "default");
}

}  // namespace
}  // namespace Talvik::Test
