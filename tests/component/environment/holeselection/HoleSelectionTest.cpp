/*
 * Covers the path from course data to the hole selection list. Archives written by the fixture are
 * unpacked into pin and tee positions, the data source turns those into a distance for the chosen
 * tee set, and the table shows one cell for each hole. The first fixture supplies encrypted
 * archives and their password. The table fixture builds a small scroll view by hand and uses a
 * data source with ready-made values, so it needs no archives.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/environment/holeselection/HoleSelectionDataSource.h"
#include "src/environment/holeselection/HoleSelectionTable.h"
#include "tests/fixtures/ZipFixture.h"

namespace Talvik::Test {
namespace {

using namespace Features::HoleSelection;
using Features::HoleMap::HoleMapUtil;

const std::string HolemapJson = R"({"mapOffset": {"x": 500.0, "y": 0.0, "z": 300.0}, "oceanVersion": 0})";

// A hole record whose pin is at (x, y) in hole coordinates, with these tees.
std::string HoleJson(int number, const std::string& doglegs, const std::string& tees) {
  return R"({"GlobalId": 1, "HoleNumber": )" + std::to_string(number) + R"(, "Doglegs": )" + doglegs +
         R"(, "TeeLocations": )" + tees + R"(, "DoglegOrder": "NoOrder", "Biome": "Grassland"})";
}
// After the offset (500, 300) is subtracted the line runs from (0, 0) to (0, 400), and its last
// point serves as the pin.
const std::string StraightDogleg = R"([{"GlobalId": 1, "Line": [{"X": 500.0, "Y": 300.0}, {"X": 500.0, "Y": 700.0}]}])";
// Shifted by the same offset the tees lie at (0, 100) and (0, 150), which is 400 - 100 = 300 and
// 400 - 150 = 250 metres from the pin.
const std::string Tees300And250 =
    R"([{"Sets": [1, 2], "X": 500.0, "Y": 400.0}, {"Sets": [3], "X": 500.0, "Y": 450.0}])";

class HoleSelectionTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // Must be the same text that Hole encrypts with, or no archive can be read.
    HoleMapUtil::SetPasswordSource([](const std::string&) -> std::optional<std::string> { return "pw"; });
  }
  void TearDown() override {
    HoleMapUtil::SetPasswordSource({});
    ComponentTest::TearDown();
  }
  // Writes one encrypted archive into the packaged folder and returns the url under which the data
  // source can open it. The hole text is stored as given, so a caller can pass broken JSON.
  std::string Hole(int number, const std::string& holeJson) {
    fixtures::ZipFixture zip;
    zip.Encrypt(fixtures::ZipEncryption::Pkware, "pw");
    zip.AddFile("Holemap.json", HolemapJson).AddFile("hole.json", holeJson);
    std::string name = "Holes/Hole" + std::to_string(number) + ".zip";
    zip.WriteTo(packaged / name);
    return "assets://" + name;
  }
};

// Set 2 belongs to the first and the third tee. The first one wins with 300 - 0 = 300, where the
// third would give 300 - 100 = 200. Set 3 gives 300 - 50 = 250, the unknown set 7 falls back to
// the first tee, and without tees the distance is 0.
TEST_F(HoleSelectionTest, TeeSetsGiveTheirDistanceTheFirstWinsAndUnknownSetsTakeTheFirst) {
  std::vector<Features::HoleMap::TeeLocations> tees(3);
  tees[0].Sets = {1, 2}, tees[0].TeeboxPoint = {0, 0};
  tees[1].Sets = {3}, tees[1].TeeboxPoint = {0, 50};
  tees[2].Sets = {2}, tees[2].TeeboxPoint = {0, 100};
  // Has to exist before the object is built, because the duplicate is reported while the
  // constructor sorts the tees by set.
  engine::LogCapture log;
  HolePositionInfo info(1, {500, 0, 300}, {0, 300}, tees);
  EXPECT_TRUE(log.Contains("Duplicate Tee Sets"));
  EXPECT_FLOAT_EQ(info.GetDistance(2), 300.0f);
  EXPECT_FLOAT_EQ(info.GetDistance(3), 250.0f);
  EXPECT_FLOAT_EQ(info.GetDistance(7), 300.0f);
  EXPECT_FLOAT_EQ(HolePositionInfo(1, {}, {}, {}).GetDistance(1), 0.0f);
  // The map offset keeps x and z and drops the height.
  EXPECT_EQ(info.MapOffset(), engine::Vector2(500, 300));
}

// Three of the eighteen holes fail in different ways: unreadable JSON, a missing archive, and a
// record that parses but has no dogleg. None of them may stop the others from loading, so 18 - 3 =
// 15 remain.
TEST_F(HoleSelectionTest, EighteenHolesWithBrokenOnesLeaveThoseOutAndNameThem) {
  std::vector<Shared::HoleInfo> course;
  for (int n = 1; n <= 18; ++n) {
    std::string url;
    if (n == 7) url = Hole(n, "{not json");
    else if (n == 9) url = "assets://Holes/Missing.zip";  // cannot be opened at all
    else if (n == 11) url = Hole(n, HoleJson(n, "[]", Tees300And250));  // no dogleg
    else url = Hole(n, HoleJson(n, StraightDogleg, Tees300And250));
    course.emplace_back(n, 3 + n % 3, url);
  }
  engine::LogCapture log;
  // The 3 after the course is the tee set in use, which is why hole 8 reports 250 metres below.
  DefaultHoleSelectionDataSource source(5, course, 3, 8, std::nullopt);
  EXPECT_EQ(source.NumberOfHoles(), 15);
  for (int broken : {7, 9, 11})
    EXPECT_TRUE(log.Contains("Couldn't find the position info for hole #" + std::to_string(broken))) << broken;
  EXPECT_TRUE(log.Contains("Must have at least one dogleg"));
  // Holes 1 to 6 take indexes 0 to 5 and hole 7 is left out, so hole 8 lands on index 6. Its par
  // is 3 + 8 % 3 = 5.
  auto eighth = source.HoleInfoAtIndex(6);  // from hole 8 on the index is no longer number - 1
  ASSERT_TRUE(eighth);
  EXPECT_EQ(eighth->HoleNumber, 8);
  EXPECT_EQ(eighth->HolePar, 5);
  EXPECT_FLOAT_EQ(eighth->HoleDistanceInMeters, 250.0f);
  // With 15 holes the last index is 14; one past it gives an empty result instead of an error.
  EXPECT_FALSE(source.HoleInfoAtIndex(15));
  // Another tee set changes every distance without opening an archive again.
  HoleMapUtil::SetPasswordSource([](const std::string&) -> std::optional<std::string> {
    ADD_FAILURE() << "archive opened again";
    return "pw";
  });
  // Set 1 belongs to the tee 300 metres out, so the value moves from 250 to 300 using the
  // positions already held.
  source.SetTeeSetId(1);
  EXPECT_FLOAT_EQ(source.HoleInfoAtIndex(0)->HoleDistanceInMeters, 300.0f);
}

// A table over a simple source; the cells are plain objects with a button and four labels.
class HoleSelectionTableTest : public ComponentTest {
 protected:
  // Builds the canvas, scroll view and content that a scene would normally provide. The view is
  // 300 wide and a cell 100, so the three holes of the test fit side by side.
  void SetUp() override {
    ComponentTest::SetUp();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* view = engine::GameObject::Create("Scroll", canvas->transform());
    view->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 100});
    scroll = view->AddComponent<engine::ScrollRect>();
    auto* content = engine::GameObject::Create("Content", view->transform());
    scroll->content = content->AddComponent<engine::RectTransform>();
    content->AddComponent<engine::HorizontalLayoutGroup>();
    table = view->AddComponent<HoleSelectionTable>();
    // The table's references are assigned by hand, before a data source is set, because
    // SetDataSource builds the cells from them.
    table->_scrollView = scroll;
    table->_cellPrefab = engine::MakePrefab("Cell", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
      root.AddComponent<engine::Button>();
      auto* cell = root.AddComponent<HoleSelectionTableCell>();
      auto label = [&](const char* name) {
        auto* go = engine::GameObject::Create(name, root.transform());
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<engine::Text>();
      };
      cell->_holeText = label("Hole");
      cell->_holeNumberText = label("Number");
      cell->_parText = label("Par");
      cell->_distanceText = label("Distance");
      cell->_selectedIndicator = engine::GameObject::Create("Selected", root.transform());
    });
  }
  engine::ScrollRect* scroll = nullptr;
  HoleSelectionTable* table = nullptr;
};

TEST_F(HoleSelectionTableTest, CellsShowTheHolesMarkTheCurrentOneAndATapMovesTheMark) {
  std::vector<HoleSelectionInfo> infos = {{1, 4, 350}, {2, 3, 150}, {3, 5, 480}};
  auto source = std::make_shared<SimpleHoleSelectionDataSource>(7, infos, 2);
  std::vector<int> tapped;
  // Added before the data source on purpose of the final check: marking the current hole at the
  // start must not count as a tap, so only indexes 0 and 2 may be recorded.
  table->OnHoleSelected.Add([&](int index, const std::optional<HoleSelectionInfo>& info) {
    tapped.push_back(index);
    EXPECT_TRUE(info);
  });
  table->SetDataSource(source);
  ASSERT_TRUE(table->CellAt(2));
  EXPECT_EQ(table->CellAt(0)->_holeNumberText->text(), "1");
  // Compares just the last two characters, so the wording in front of the number is left open.
  EXPECT_EQ(table->CellAt(2)->_parText->text().substr(table->CellAt(2)->_parText->text().size() - 2), " 5");
  // The source's current hole is number 2, which is index 1. Its button is disabled while it is
  // marked.
  EXPECT_TRUE(table->CellAt(1)->IsSelected());
  EXPECT_FALSE(table->CellAt(1)->SelectButton()->interactable);
  EXPECT_EQ(table->selectedCellIndex(), 1);
  table->CellAt(0)->SelectButton()->onClick();
  table->CellAt(2)->SelectButton()->onClick();  // the last tapped cell loses its mark too
  EXPECT_FALSE(table->CellAt(0)->IsSelected());
  EXPECT_FALSE(table->CellAt(1)->IsSelected());
  EXPECT_TRUE(table->CellAt(2)->IsSelected());
  EXPECT_EQ(tapped, (std::vector<int>{0, 2}));
  // A refresh starts again from the data source's current hole.
  table->RefreshTable();
  // The children are counted after a frame has passed; three means that the old cells are gone and
  // do not stand beside the new ones.
  Frames(1);
  EXPECT_EQ(scroll->content->transform()->childCount(), 3);
  EXPECT_TRUE(table->CellAt(1)->IsSelected());
}

}  // namespace
}  // namespace Talvik::Test
