/*
 * Checks how a course's tee table is parsed, how tees get their colours, and where markers are
 * placed around a tee point. Parsed course data goes into the markers component, which looks for a
 * tee's name in the colour map and otherwise goes by the tee's position among all tees. For
 * placement the tests replace the ground with functions for surface type and height, so no terrain
 * is needed and the samples can be counted.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "src/environment/teemarkers/TeeBoxMarkers.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::TeeBoxMarkers::CourseTeeBoxData;
using Features::TeeBoxMarkers::TeeBoxMarkers;
using Features::TeeBoxMarkers::TeeNameMapSO;
using Shared::TerrainType;

TEST(TeeTableTest, ReadsTheFirstMatchingLineWithLfOrCrlf) {
  for (const char* eol : {"\n", "\r\n"}) {
    // A row is an id, a bar, then number:name(type) entries. Blank entries and leading spaces are
    // passed over, and 4:Red without a type gets 0. The unreadable type of 5:Gold(x also gives 0,
    // and no sixth tee comes out. The second row for 12345 must be ignored.
    const std::string table = std::string("7|1:Red") + eol + "12345|1:Black(1),2:Blue(1),, 3:White(2), ,4:Red,5:Gold(x,6:Blue(3)" +
                              eol + "12345|1:Other" + eol;
    const CourseTeeBoxData course = CourseTeeBoxData::Parse(table, 12345);
    EXPECT_EQ(course.CourseQID, 12345);
    ASSERT_EQ(course.TeeBoxesInfo.size(), 5u) << (eol[0] == '\r' ? "CRLF" : "LF");
    const std::vector<std::tuple<int, std::string, int>> expected = {
        {1, "Black", 1}, {2, "Blue", 1}, {3, "White", 2}, {4, "Red", 0}, {5, "Gold", 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(course.TeeBoxesInfo[i].TeeNumber, std::get<0>(expected[i]));
      EXPECT_EQ(course.TeeBoxesInfo[i].TeeName, std::get<1>(expected[i]));
      EXPECT_EQ(course.TeeBoxesInfo[i].TeeType, std::get<2>(expected[i]));
    }
  }
  // No row has id 2, and the ids x and empty are not numbers, so the result keeps the id 0.
  EXPECT_EQ(CourseTeeBoxData::Parse("1|1:Red\nx|2:Blue\n|\n", 2).CourseQID, 0);
  // Two of the four entries remain: nonsense and :Blue have no tee number, while an unclosed
  // bracket does not cost a tee its place.
  EXPECT_TRUE(CourseTeeBoxData::Parse("3|1:Red,nonsense,:Blue,2:Gold(", 3).TeeBoxesInfo.size() == 2);
}

class TeeBoxMarkersTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    markers = engine::GameObject::Create("Markers")->AddComponent<TeeBoxMarkers>();
    markers->_nameMap = std::make_shared<TeeNameMapSO>();
    const char* names[] = {"black", "blue", "white", "green", "yellow", "gold", "red"};
    // Each name gets its own red value, 0 to 0.6, so a returned colour leads back to exactly one
    // name in NameOf.
    for (int i = 0; i < 7; ++i)
      markers->_nameMap->Mappings.push_back({engine::Color(static_cast<float>(i) / 10, 0, 0, 1), {names[i]}});
    markers->_nameMap->Mappings.push_back({engine::Color(1, 1, 1, 1), {"Championship"}});
    markers->_enableMarkers = false;
  }
  // Keeps two failures apart in the test output: "none" means no colour was returned, "?" a colour
  // that is not in the map.
  std::string NameOf(std::optional<engine::Color> c) const {
    if (!c) return "none";
    for (const auto& m : markers->_nameMap->Mappings)
      if (m.Color == *c) return m.Names[0];
    return "?";
  }
  TeeBoxMarkers* markers = nullptr;
};

TEST_F(TeeBoxMarkersTest, ColoursByTableNameElseByOrder) {
  // Row n - 1 lists the colours expected for n tees. With three tees, for example, tee 1 is blue
  // and tee 2 is red; red comes last in every row.
  const std::vector<std::vector<std::string>> byOrder = {
      {"red"},
      {"blue", "red"},
      {"black", "blue", "red"},
      {"black", "blue", "gold", "red"},
      {"black", "blue", "white", "gold", "red"},
      {"black", "blue", "white", "yellow", "gold", "red"},
      {"black", "blue", "white", "green", "yellow", "gold", "red"}};
  for (const auto& order : byOrder)
    for (int k = 0; k < static_cast<int>(order.size()); ++k)
      EXPECT_EQ(NameOf(markers->GetColor(k, static_cast<int>(order.size()))), order[static_cast<std::size_t>(k)])
          << order.size() << " tees, tee " << k;

  markers->SetCourseData(CourseTeeBoxData::Parse("9|1:Championship(1),2:Mystery(1)", 9));
  // GetColor counts tees from 0 while the table counts from 1, so tee 0 here is the entry
  // 1:Championship. Mystery is not in the map, and the second of two tees is red by order.
  EXPECT_EQ(NameOf(markers->GetColor(0, 2)), "Championship");
  EXPECT_EQ(NameOf(markers->GetColor(1, 2)), "red");  // an unlisted name falls back to the order
}

TEST_F(TeeBoxMarkersTest, PlainGeometryPutsMarkersAcrossTheLineOfPlay) {
  markers->_visualizeDefaultMarkers = true;
  markers->_surfaceAt = [](const Vector3&) { return TerrainType::Teebox; };
  markers->_heightAt = [](const Vector3&) { return 0.0f; };
  // One tee at the origin with play toward +z. The markers end up 7 apart across that line, the
  // right one on the -x side and the left one on the +x side.
  markers->SpawnMarkers({{0, 0, 0}}, {0, 0, 100});
  ASSERT_EQ(markers->TeeBoxMarkerZones.size(), 1u);
  const auto& zone = markers->TeeBoxMarkerZones[0];
  EXPECT_EQ(zone.InitialPosition, Vector3::zero());
  EXPECT_NEAR(zone.RightMarker.x, -3.5f, 1e-5f);
  EXPECT_NEAR(zone.LeftMarker.x, 3.5f, 1e-5f);
  EXPECT_NEAR(zone.BackRight.z, -2.5f, 0.11f);  // two club lengths behind, to the step
  EXPECT_NEAR(zone.BackLeft.z, zone.BackRight.z, 1e-5f);
}

TEST_F(TeeBoxMarkersTest, WalksOverGroundThatNeverTurnsToTeeStopInBoundedSteps) {
  // A tee point on the tee box with nothing but rough around it: the off-tee walk would
  // never stop.
  int samples = 0;
  // The tee box is a 1 m square around the origin. Each sample is counted, because the count is
  // what shows that the walks end.
  markers->_surfaceAt = [&](const Vector3& p) {
    ++samples;
    return std::abs(p.x) < 0.5f && std::abs(p.z) < 0.5f ? TerrainType::Teebox : TerrainType::Rough;
  };
  markers->_heightAt = [](const Vector3&) { return 0.0f; };
  markers->SpawnMarkers({{0, 0, 0}}, {0, 0, 100});
  ASSERT_EQ(markers->TeeBoxMarkerZones.size(), 1u);
  // Allows five walks of the full MaxWalkDistance, one sample per step, plus 100 samples for
  // everything else.
  EXPECT_LT(samples, 5 * static_cast<int>(TeeBoxMarkers::MaxWalkDistance / markers->_stepSize) + 100);
  const auto& zone = markers->TeeBoxMarkerZones[0];
  EXPECT_LE(Vector3::Distance(zone.RightMarker, zone.InitialPosition), TeeBoxMarkers::MaxWalkDistance + 10);
}

}  // namespace
}  // namespace Talvik::Test
