/*
 * Pins down how a course type and a range choice become a list of archive URLs. The plain tests
 * call the static list and string builders directly and compare exact strings, so padding,
 * prefixes and order all matter. The fixture test then puts a provider component on a game object
 * and checks that it keeps its first list. An unlisted type or range gives an empty list, which
 * the provider passes on as no first URL.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "src/devtools/BuiltInCourses.h"
#include "src/devtools/DeveloperMapsProvider.h"

namespace Talvik::Test {
namespace {

using Developer::BuiltInCourses;
using Type = BuiltInCourses::Type;
using Range = BuiltInCourses::TargetRangeType;

TEST(BuiltInCoursesTest, EachTypeGivesItsArchivesInOrder) {
  // A row fixes the size and both ends of a list, so a hole lost in the middle shows in the count
  // and a changed order shows at the ends.
  struct Case {
    Type type;
    Range range;
    std::size_t count;
    const char* first;
    const char* last;
  } cases[] = {
      {Type::ShadowGlen, Range::GreenValley, 18, "assets://Holes/qid012315/Hole01/Hole01_360620.zip",
       "assets://Holes/qid012315/Hole18/Hole18_360620.zip"},
      {Type::Augusta, Range::GreenValley, 18, "assets://Holes/qid001258/Hole01/Hole01_280710.zip",
       "assets://Holes/qid001258/Hole18/Hole18_280710.zip"},
      {Type::BiomeSampler, Range::GreenValley, 6, "assets://Holes/qid012315/Hole01/Hole01_360620.zip",
       "assets://Holes/qid010283/Hole07/Hole07_390730.zip"},
      {Type::EnhancedSampler, Range::GreenValley, 5, "assets://Holes/Enhanced/qid000020/Hole08/Hole08_420620.zip",
       "assets://Holes/Enhanced/qid013903/Hole15/Hole15_420720.zip"},
      {Type::Pebble_Enhanced_WIP, Range::GreenValley, 1, "assets://Holes/Enhanced/qid010283/Hole07/Hole07_420730.zip",
       "assets://Holes/Enhanced/qid010283/Hole07/Hole07_420730.zip"},
      {Type::TargetRange, Range::CrookedCreek, 1, "assets://TargetRange/16/Hole01_280000.zip",
       "assets://TargetRange/16/Hole01_280000.zip"},
      {Type::TargetRange, Range::PalmIsland, 1, "assets://TargetRange/17/Hole01_280000.zip",
       "assets://TargetRange/17/Hole01_280000.zip"},
      {Type::DistanceRange, Range::GreenValley, 1, "assets://DistanceRange/18/Hole01_280000.zip",
       "assets://DistanceRange/18/Hole01_280000.zip"},
      {Type::WarmUp, Range::GreenValley, 1, "assets://WarmUp/WarmUpTestMap.zip", "assets://WarmUp/WarmUpTestMap.zip"},
  };
  for (const auto& c : cases) {
    const auto urls = BuiltInCourses::BuildCourseList(c.type, c.range);
    // Must stop the test on a mismatch: front() and back() on an empty vector are undefined.
    ASSERT_EQ(urls.size(), c.count) << engine::EnumName(c.type);
    EXPECT_EQ(urls.front(), c.first);
    EXPECT_EQ(urls.back(), c.last);
  }
  // The seven-digit version is used as written.
  EXPECT_EQ(BuiltInCourses::BuildCourseList(Type::EnhancedSampler, Range::GreenValley)[1],
            "assets://Holes/Enhanced/qid000660/Hole05/Hole05_4202520.zip");
  // Values cast from outside the listed ones must fall through to an empty list, not to a default
  // course.
  EXPECT_TRUE(BuiltInCourses::BuildCourseList(Type::TargetRange, static_cast<Range>(3)).empty());
  EXPECT_TRUE(BuiltInCourses::BuildCourseList(static_cast<Type>(11), Range::GreenValley).empty());
}

TEST(BuiltInCoursesTest, HoleListsTakeNumbersAndRisingRangesAndSkipTheRest) {
  using Builder = BuiltInCourses::CourseBuilder;
  // 5-7 expands to 5, 6, 7 with both ends included. The falling 9-8 and the half-numeric 4-a are
  // dropped whole, so no 4 appears.
  EXPECT_EQ(Builder::RangeFromString("3, 5-7 ,x, 9-8, 4-a"), (std::vector<int>{3, 5, 6, 7}));
  // Neither sorted nor made unique: the 2 comes back after the 3.
  EXPECT_EQ(Builder::RangeFromString("1-3,2"), (std::vector<int>{1, 2, 3, 2}));
  EXPECT_EQ(Builder::RangeFromString(" 1 - 2 , 1-2-3, , 4.5, -"), (std::vector<int>{1, 2}));
  EXPECT_TRUE(Builder::RangeFromString("").empty());
  // The hole number is padded to two digits and the version is not. The prefix is joined as it
  // stands, so "f" runs straight into the id.
  EXPECT_EQ(Builder::New("000001", "1", "10", "f").Urls(), std::vector<std::string>{"f000001/Hole10/Hole10_1.zip"});
  std::vector<std::string> urls{"kept"};
  // Appends to the caller's vector, so several calls can build one list.
  Builder::Build(urls, "7", "9", "2", "d/");
  EXPECT_EQ(urls, (std::vector<std::string>{"kept", "d/7/Hole02/Hole02_9.zip"}));
}

class DeveloperMapsProviderTest : public ComponentTest {};

TEST_F(DeveloperMapsProviderTest, TheListIsBuiltOnceAndAnEmptyOneHasNoFirstUrl) {
  auto* provider = engine::GameObject::Create("Maps")->AddComponent<Developer::DeveloperMapsProvider>();
  provider->_defaultMaps = Type::WarmUp;
  EXPECT_EQ(provider->FirstHoleMapUrl(), "assets://WarmUp/WarmUpTestMap.zip");
  // The list was fixed by the first request. The new type reaches only GetBuiltInMaps, which
  // builds afresh: 18 URLs against the 1 that was kept.
  provider->_defaultMaps = Type::ShadowGlen;
  EXPECT_EQ(provider->AllHoleMapUrls().size(), 1u);
  EXPECT_EQ(provider->GetBuiltInMaps().size(), 18u);
  EXPECT_EQ(provider->GetStartSimulatorMaps(), nullptr);

  auto* empty = engine::GameObject::Create("Empty")->AddComponent<Developer::DeveloperMapsProvider>();
  empty->_defaultMaps = Type::TargetRange;
  empty->_targetRangeType = static_cast<Range>(7);
  EXPECT_FALSE(empty->FirstHoleMapUrl());
}

}  // namespace
}  // namespace Talvik::Test
