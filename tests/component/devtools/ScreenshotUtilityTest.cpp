/*
 * Checks the default screenshot file names, which are built from a course name, the hole's ids and
 * the local time. The fixture fixes the clock and writes a course table; tests then load a hole
 * record and compare whole names.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "component/ComponentFixture.h"
#include "component/environment/layout/TestHoleMap.h"
#include "engine/core/GameObject.h"
#include "src/devtools/ScreenshotUtility.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HoleMapProvider.h"

namespace Talvik::Test {
namespace {

using Developer::ScreenshotUtility;

class ScreenshotUtilityTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    FixLocalWallClock(2025, 12, 3, 14, 25, 1);
    // A course id is the line's position counted from 1, so the empty third line still uses up an
    // id. Only the part before the tab is the name. The literal is split after some bytes because
    // a hex escape would otherwise swallow a following letter such as b.
    WritePackaged(ScreenshotUtility::CourseNamesFile,
                  "Sample Course No. 1\tSampleland\n"
                  "Sample Course No. 2\tSampleland\n"
                  "\n"
                  "--- (.) ---\tnowhere\n"
                  "Bl\xC3\xA5" "b\xC3\xA6rhaven G\xC3\xB6lf-Club \xE6\x9D\xB1\xE4\xBA\xAC 7\tDK\n");
  }
  void LoadHole(int globalId, int holeNumber) {
    info.GlobalId = globalId;
    info.HoleNumber = holeNumber;
    auto* go = engine::GameObject::Create("HoleMap");
    // The map keeps the address of info, so later changes to the record take effect without
    // loading the hole again.
    go->AddComponent<TestHoleMap>()->holeInfo = &info;
    go->AddComponent<Features::HoleMap::HoleMapProvider>();
  }
  Features::HoleMap::HoleInfo info;
};

TEST_F(ScreenshotUtilityTest, NamesCarryProductCourseHoleAndLocalTime) {
  LoadHole(2, 7);
  EXPECT_EQ(ScreenshotUtility::GenerateDefaultFileName("png", true),
            "KWP_SampleCourseNo2_QID_2_Hole_07_2025-12-03_14-25-01.png");
  EXPECT_EQ(ScreenshotUtility::GenerateDefaultFileName("jpg", false), "KWP_QID_2_Hole_07_2025-12-03_14-25-01.jpg");
  // A two-digit hole number is used as it is, while 7 was padded to 07.
  info.HoleNumber = 12;
  EXPECT_EQ(ScreenshotUtility::GenerateDefaultFileName("png", false), "KWP_QID_2_Hole_12_2025-12-03_14-25-01.png");
}

TEST_F(ScreenshotUtilityTest, CourseNamesKeepLettersAndDigitsOfAnyScript) {
  struct Case {
    int id;
    const char* name;
  } cases[] = {
      {1, "SampleCourseNo1"},
      {3, ""},  // an empty line
      {4, ""},  // punctuation only
      {5, "Bl\xC3\xA5" "b\xC3\xA6rhavenG\xC3\xB6lfClub\xE6\x9D\xB1\xE4\xBA\xAC" "7"},
      {6, ""},   // past the table
      {0, ""},   // ids start at 1
      {-4, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenshotUtility::GetCourseName(c.id), c.name) << c.id;
  LoadHole(4, 3);
  // Course 4 cleans down to an empty name, so its part disappears together with its underscore.
  EXPECT_EQ(ScreenshotUtility::GenerateDefaultFileName("png", true), "KWP_QID_4_Hole_03_2025-12-03_14-25-01.png");
}

TEST_F(ScreenshotUtilityTest, WithoutAHoleTheNameHasIdAndHoleZeroAndNoCourse) {
  EXPECT_EQ(ScreenshotUtility::GenerateDefaultFileName("png", true), "KWP_QID_0_Hole_00_2025-12-03_14-25-01.png");
  LoadHole(1, 1);
  info.GlobalId = 0;  // a hole record without an id takes no course name either
  EXPECT_EQ(ScreenshotUtility::GenerateDefaultFileName("png", true), "KWP_QID_0_Hole_01_2025-12-03_14-25-01.png");
}

}  // namespace
}  // namespace Talvik::Test
