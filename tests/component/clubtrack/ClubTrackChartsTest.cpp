/*
 * Checks the club-track charts from incoming host message to finished scene: texts, point
 * positions, markers, labels and camera focus. The first tests cover plain calculations and mesh
 * building without a scene. The others open the club-track scene, send JSON as the host would, and
 * let frames run, because messages are handled and points are created over several frames. Many
 * cases target what happens between messages: a fill interrupted by a newer one, unusable text
 * that must leave the old display alone, or a chart left before its delayed overlay appears.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "component/clubtrack/ClubTrackFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"
#include "src/clubtrack/ApproachChart.h"
#include "src/clubtrack/ApproachChartWithShots.h"
#include "src/clubtrack/CameraSceneControl.h"
#include "src/clubtrack/ChartTextBehavior.h"
#include "src/clubtrack/ChippingChart.h"
#include "src/clubtrack/DriveChart.h"
#include "src/clubtrack/ProceduralCylinder.h"
#include "src/clubtrack/ProceduralPlane.h"
#include "src/clubtrack/PuttingChart.h"
#include "src/clubtrack/TalvikUtil.h"

namespace Talvik::Test {
namespace {

using namespace GameModes::ClubTrack;

TEST(ClubTrackTextTest, PercentagesRoundHalvesToEvenInPlainDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // A half goes to the even neighbour, so 12.5 falls to 12 while 13.5 rises to 14. Small negatives
  // must not print as "-0%", and large values must not switch to an exponent.
  const Case cases[] = {{12.5, "12%"}, {13.5, "14%"}, {99.7f, "100%"}, {7.5, "8%"},   {62.5, "62%"},
                        {1e12, "1000000000000%"}, {-0.4, "0%"}, {-2.5, "-2%"}, {0.5, "0%"}};
  for (const Case& c : cases) EXPECT_EQ(TalvikUtil::PercentageText(c.value), c.text) << c.value;
  // A host float far outside any 32-bit integer still has a defined text.
  EXPECT_EQ(TalvikUtil::WholeNumberText(1e30f), "1000000015047466219876688855040");
}

// The results fit a position of 0.75 * (n + 1) in the sorted values, with interpolation and a
// clamp at the last one. Four values give position 3.75, so 240 + 0.75 * 20 = 255; five give 4.5,
// so 270 + 0.5 * 14 = 277; two give 2.25, past the end, so the larger value.
TEST(ClubTrackDriveMathTest, SeventyFifthPercentileOfOneToFiveValues) {
  EXPECT_FLOAT_EQ(DriveChart::Get75th({210}), 210);
  EXPECT_FLOAT_EQ(DriveChart::Get75th({260, 200}), 260);
  EXPECT_FLOAT_EQ(DriveChart::Get75th({200, 240, 220}), 240);
  EXPECT_FLOAT_EQ(DriveChart::Get75th({260, 200, 240, 220}), 255);
  EXPECT_FLOAT_EQ(DriveChart::Get75th({238, 284, 252, 270, 261}), 277);
  // There is no percentile of nothing, so callers have to deal with an empty list before asking.
  EXPECT_THROW(DriveChart::Get75th({}), std::invalid_argument);
  EXPECT_FLOAT_EQ(DriveChart::GetMedian({3, 1, 2, 4}), 2.5f);
}

TEST(ClubTrackMeshTest, CylinderAndPlaneCounts) {
  engine::GameObject* go = engine::GameObject::Create("Cylinder");
  go->AddComponent<engine::MeshFilter>();
  auto* cylinder = go->AddComponent<ProceduralCylinder>();
  cylinder->Rebuild();
  // The counts fit 8 segments around and 2 in height: 9 * 3 vertices, as the seam column is
  // doubled, and 8 * 2 * 6 = 96 side indices plus two caps of 6 triangles, 36 indices.
  EXPECT_EQ(cylinder->modelMesh()->vertexCount(), 27);
  EXPECT_EQ(cylinder->modelMesh()->triangles().size(), 132u);
  EXPECT_FLOAT_EQ(cylinder->modelMesh()->vertices().back().y, 1);
  // Both values are below what can form a solid. Rebuild raises them to 3 and 1 and writes them
  // back to the fields, giving 4 * 2 = 8 vertices and 18 + 6 = 24 indices.
  cylinder->_radialSegments = 2;
  cylinder->_heightSegments = 0;
  cylinder->Rebuild();
  EXPECT_EQ(cylinder->modelMesh()->vertexCount(), 8);
  EXPECT_EQ(cylinder->modelMesh()->triangles().size(), 24u);
  EXPECT_EQ(cylinder->_radialSegments, 3);
  EXPECT_EQ(cylinder->_heightSegments, 1);

  auto* plane = go->AddComponent<ProceduralPlane>();
  plane->Rebuild();
  const auto& v = plane->modelMesh()->vertices();
  // 11 by 11 vertices make 10 by 10 cells of two triangles, hence 600 indices.
  ASSERT_EQ(v.size(), 121u);
  EXPECT_EQ(plane->modelMesh()->triangles().size(), 600u);
  EXPECT_EQ(v.front(), engine::Vector3(-0.5f, -0.5f, 0));
  EXPECT_EQ(v.back(), engine::Vector3(0.5f, 0.5f, 0));
  plane->_topRightOffset = {1, 0};
  plane->Rebuild();
  EXPECT_EQ(plane->modelMesh()->vertices().back(), engine::Vector3(1.5f, 0.5f, 0));
  // Rows hold 11 vertices, so index 115 is row 10, column 5. It sat at x = 0 and takes half of the
  // corner's offset of 1.
  EXPECT_NEAR(plane->modelMesh()->vertices()[115].x, 0.5f, 1e-5f);  // top row, middle column: half the pull
  // These tests use no fixture, so the object is removed by hand.
  engine::Object::DestroyImmediate(go);
}

// The charts in the club-track scene, filled through the host messages.
class ClubTrackChartsTest : public ClubTrackTest {
 protected:
  // The scene has to be open before the control can be found in it. A failed assertion here keeps
  // the test body from running with a null pointer.
  void SetUp() override {
    ClubTrackTest::SetUp();
    OpenClubTrack();
    control = Find<CameraSceneControl>();
    ASSERT_TRUE(control);
  }
  CameraSceneControl* control = nullptr;
};

// Builds the drive chart's message from pairs of distance and dispersion. The shot time is the
// same throughout, so order in the list is the one thing that tells equal shots apart.
std::string Drives(std::initializer_list<std::pair<float, float>> drives) {
  std::string list;
  for (const auto& [distance, dispersion] : drives) {
    if (!list.empty()) list += ",";
    list += R"({"shotDistance": )" + std::to_string(distance) + R"(, "dispersionDistance": )" + std::to_string(dispersion) +
            R"(, "shotTime": "2024-05-06T07:08:09Z"})";
  }
  return R"({"shotDispersionDetails": [)" + list + "]}";
}

// Skips handles whose object has been destroyed, so the size of the result is the number of points
// still alive.
std::vector<engine::Vector3> PointPositions(const DriveChart& chart) {
  std::vector<engine::Vector3> out;
  for (const auto& p : chart.DataPoints())
    if (p.get()) out.push_back(p.get()->transform()->position());
  return out;
}

TEST_F(ClubTrackChartsTest, DrivePositionsAndMarkers) {
  Send("InitializeDriveChart", Drives({{180, 0}, {200, 30}, {240, -30}}));
  Frames(4);
  auto* drive = Find<DriveChart>();
  ASSERT_TRUE(drive);
  auto points = PointPositions(*drive);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_NEAR(points[0].z, -14, 1e-4);
  EXPECT_NEAR(points[1].x, 5, 1e-4);
  // Shortest and longest shot span z from -14 to 14. 200 lies a third of the way from 180 to 240:
  // -14 + 28 / 3 = -14 / 3. Sideways, a dispersion of 30 becomes 5.
  EXPECT_NEAR(points[1].z, -14.0f / 3, 1e-3);
  EXPECT_NEAR(points[2].z, 14, 1e-4);
  EXPECT_EQ(drive->_minText.get()->text(), "180");
  EXPECT_EQ(drive->_maxText.get()->text(), "240");
  // The "average" is the 75th percentile, which for three values is the largest; the mean would be
  // about 207. Its marker is hidden here, where it would share a place with the longest shot's.
  EXPECT_EQ(drive->_averageText.get()->text(), "240");
  EXPECT_FALSE(drive->_avgDistanceMarker.get()->activeSelf());
  EXPECT_TRUE(drive->_minDistanceMarker.get()->activeSelf());

  // All equal: every point and marker on the middle line.
  Send("InitializeDriveChart", Drives({{250, -20}, {250, 0}, {250, 20}, {250, 61}}));
  Frames(6);
  points = PointPositions(*drive);
  ASSERT_EQ(points.size(), 4u);
  // With equal distances the range is zero and cannot be divided by, so the middle line stands in
  // for it.
  for (const auto& p : points) EXPECT_EQ(p.z, 0);
  EXPECT_EQ(points[3].x, 10);  // out of bounds: drawn one unit outside
  EXPECT_EQ(drive->shortestShotTarget(), engine::Vector3::zero());
  EXPECT_EQ(drive->longestShotTarget(), engine::Vector3::zero());
  EXPECT_EQ(drive->averageShotTarget(), engine::Vector3::zero());

  // A fill overtaken by the next message leaves only the new points.
  Send("InitializeDriveChart", Drives({{200, 0}, {210, 0}, {220, 0}, {230, 0}, {240, 0}, {250, 0}}));
  // Two frames are too few for six points, so the next message arrives while the first fill is
  // still running. If that fill went on, more than two points would remain.
  Frames(2);
  Send("InitializeDriveChart", Drives({{200, 0}, {260, 0}}));
  Frames(10);
  EXPECT_EQ(PointPositions(*drive).size(), 2u);
  // An empty message: points removed, markers sent to the bottom.
  Send("InitializeDriveChart", "");
  Frames(2);
  EXPECT_TRUE(PointPositions(*drive).empty());
  // The bottom is one unit below the line of the shortest shot at -14.
  EXPECT_EQ(drive->longestShotTarget(), engine::Vector3(0, 0, -15));
}

TEST_F(ClubTrackChartsTest, ApproachRadiiAndOverlappingFills) {
  // Makes n shots at d, 2d, 3d and so on, each turned 90 degrees further. The first lie is spelled
  // "Green" and the others "green", which the name checks below rely on.
  auto shots = [](int n, float d) {
    std::string list;
    for (int i = 0; i < n; ++i)
      list += std::string(i ? "," : "") + R"({"remainingDistance": )" + std::to_string(d * static_cast<float>(i + 1)) +
              R"(, "offsetAngle": )" + std::to_string(i * 90) + R"(, "endingLieType": ")" + (i ? "green" : "Green") + "\"}";
    return R"({"shotOrientationDetail": [)" + list + "]}";
  };
  Send("InitializeApproachChartWithShots", shots(30, 1));
  Frames(3);
  Send("InitializeApproachChartWithShots", shots(3, 10));
  // Long enough for all 30 points of the first message, had its fill not been stopped.
  Frames(40);
  auto* plot = Find<ApproachChartWithShots>();
  ASSERT_TRUE(plot);
  EXPECT_EQ(plot->LivePointCount(), 3);
  const engine::Vector3 centre = plot->ChartObject.get()->transform()->position();
  // The farthest shot is placed at this radius and the others in proportion: 10, 20 and 30 land at
  // 20, 40 and 60. Angle 0 points along +z and 90 along +x.
  plot->SetMaxRadialDistance(60);
  Send("InitializeApproachChartWithShots", shots(3, 10));  // 10, 20, 30 at 0, 90, 180 degrees
  Frames(5);
  const auto& p = plot->dataPoints();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR((p[0].get()->transform()->position() - centre).z, 20, 1e-3);
  EXPECT_NEAR((p[1].get()->transform()->position() - centre).x, 40, 1e-3);
  EXPECT_NEAR((p[2].get()->transform()->position() - centre).z, -60, 1e-3);
  // The object's name tells which prefab was used. The lie is compared with case, so just the
  // capitalised "Green" counts as a hit.
  EXPECT_EQ(p[0].get()->name(), "HitDataPoint(Clone)");
  EXPECT_EQ(p[1].get()->name(), "MissDataPoint(Clone)");  // lie in lower case

  // All distances 0: every point on the centre.
  Send("InitializeApproachChartWithShots", shots(2, 0));
  Frames(4);
  // The farthest distance is zero here, so scaling by it would give NaN positions.
  for (const auto& point : plot->dataPoints()) EXPECT_EQ(point.get()->transform()->position(), centre);
}

TEST_F(ClubTrackChartsTest, ApproachLayoutsShowTheClosenessLabelsExactlyInTheClubTrackLayout) {
  Send("InitializeApproachChart", R"({"usingClubTrack": false, "percentHitGreen": 62.5, "percentShortOfGreen": 99.7})");
  Frames(1);
  auto* chart = Find<ApproachChart>();
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->_hitGreenText.get()->text(), "62%");
  EXPECT_EQ(chart->_missedGreenShortText.get()->text(), "100%");
  EXPECT_FALSE(chart->_hide4NonClubTrack.get()->activeSelf());
  // In this layout the same text field shows a different value: the hit-green text takes
  // percentHitGreen10, and the middle text takes percentHitGreen20.
  Send("InitializeApproachChart", R"({"usingClubTrack": true, "percentHitGreen10": 12.5, "percentHitGreen20": 13.5})");
  Frames(1);
  EXPECT_TRUE(chart->_hide4NonClubTrack.get()->activeSelf());
  EXPECT_EQ(chart->_hitGreenText.get()->text(), "12%");
  EXPECT_EQ(chart->_middleOfGreenText.get()->text(), "14%");
  engine::LogCapture capture;
  // "null" is valid JSON but holds no chart data. It is reported as a parsing error, and the
  // earlier texts stay.
  Send("InitializeApproachChart", "null");
  Frames(1);
  EXPECT_TRUE(capture.ContainsSubstring("ApproachChart Exception parsing JSON : "));
  EXPECT_EQ(chart->_hitGreenText.get()->text(), "12%");
}

TEST_F(ClubTrackChartsTest, LabelsTiltOnlyAboutXBetweenFlatAndUpright) {
  engine::GameObject* go = engine::GameObject::Create("Label");
  go->transform()->SetPosition({3, 0, 2});
  auto* label = go->AddComponent<ChartTextBehavior>();
  engine::Transform* eye = engine::Camera::main()->transform();
  // The camera is tried in front, below, behind and almost straight above the label, where an
  // unlimited look-at rotation would turn it about other axes or past upright.
  for (const engine::Vector3& at : {engine::Vector3(0, 10, -20), engine::Vector3(5, -4, -3), engine::Vector3(-8, 30, 25),
                                    engine::Vector3(3, 0.5f, 40), engine::Vector3(0, 60, 2.01f)}) {
    eye->SetPosition(at);
    // Called directly after the move, so the label reacts to this camera position without a frame
    // passing.
    label->Update();
    const engine::Vector3 e = go->transform()->localEulerAngles();
    EXPECT_NEAR(e.y, 0, 1e-3) << at.y;
    EXPECT_NEAR(e.z, 0, 1e-3) << at.y;
    EXPECT_GE(e.x, -1e-3) << at.y;
    EXPECT_LE(e.x, 90 + 1e-3) << at.y;
  }
}

TEST_F(ClubTrackChartsTest, ChippingRadii) {
  Send("InitializeChippingChart", "{}");
  Frames(1);
  auto* chart = Find<ChippingChart>();
  ASSERT_TRUE(chart);
  // Metres are turned into feet and 60 feet fill a radius of 10.4, so 3 m is 9.84 feet and about
  // 1.706.
  EXPECT_NEAR(chart->RadiusOf(3), 3 * 3.28084f / 60 * 10.4f, 1e-4);
  EXPECT_NEAR(chart->RadiusOf(60 / 3.28084f), 10.4f, 1e-4);
  // 18.3 m is about 60.04 feet, just past the edge. The scale would give 10.407; the point goes to
  // a set radius of 10.5 instead.
  EXPECT_FLOAT_EQ(chart->RadiusOf(18.3f), 10.5f);
}

TEST_F(ClubTrackChartsTest, PuttingGridTranslationsAndFocus) {
  engine::LogCapture capture;
  // The four entries take different paths. Tier "5" is a number without a tier and is logged, but
  // reading goes on; "1" is accepted as the middle row; lower-case "short" raises an error that
  // ends the reading, so the valid "LONG" entry after it is lost.
  Send("InitializePuttingChart", R"({"puttOutcomes": [{"distanceTier": "5", "numPutt": "ONE", "percentage": 1},
      {"distanceTier": "1", "numPutt": "TWO_PLUS", "percentage": 7.5},
      {"distanceTier": "short", "numPutt": "ONE", "percentage": 50},
      {"distanceTier": "LONG", "numPutt": "ONE", "percentage": 60}]})");
  engine::HostMessages::Enqueue("PuttingChart", "UpdateTranslations",
                                R"({"SHORT": "Kurz", "MEDIUM": "Mittel", "LONG": "Lang", "PUTT": "Putt", "PUTTS": "Putts"})");
  Frames(1);
  auto* putting = Find<PuttingChart>();
  ASSERT_TRUE(putting);
  // Rows are distance tiers and columns numbers of putts, so tier 1 with TWO_PLUS is [1][2]; 7.5
  // rounds to the even 8.
  EXPECT_EQ(putting->_grid[1][2].get()->text(), "8%");
  EXPECT_EQ(putting->_grid[2][0].get()->text(), "--");  // after the error: not reached
  EXPECT_TRUE(capture.Contains("Could not find \"DistanceTierEnum\" : 5"));
  EXPECT_TRUE(capture.ContainsSubstring("PuttingChart Exception parsing JSON : "));
  EXPECT_EQ(putting->_shortText.get()->text(), "Kurz");
  // One putt takes the singular word and three or more the plural, each below its number.
  EXPECT_EQ(putting->_onePuttText.get()->text(), "1\nPutt");
  EXPECT_EQ(putting->_threePuttsText.get()->text(), "3+\nPutts");

  // Focus at 0.7 s; the overlay 0.8 s later. Leaving after 0.5 s of focus never shows it.
  Frames(42 + 30);
  EXPECT_TRUE(putting->isInitialized());
  EXPECT_FALSE(putting->_puttsOverlay.get()->activeSelf());
  // Leaves 30 frames into the 48 that the overlay waits, at 60 frames a second.
  control->ChangeScene("DRIVE");
  // A full second is more than the 0.3 s still outstanding, so an overlay timer that had survived
  // the change would have fired by now.
  Frames(60);
  EXPECT_FALSE(putting->isInitialized());
  EXPECT_TRUE(capture.Contains("reverseBackgroundTransition()"));
  EXPECT_FALSE(capture.ContainsSubstring("TogglePuttsOverlay on ? "));
  control->ChangeScene("PUTTING");
  // Focus takes 42 frames and the overlay 48 more, 90 in all; 93 leaves a small margin. The wait
  // starts afresh on return.
  Frames(42 + 49 + 2);
  EXPECT_TRUE(putting->_puttsOverlay.get()->activeSelf());
  EXPECT_TRUE(capture.Contains("TogglePuttsOverlay on ? True"));
}

// The charts that read the host's JSON themselves take the bounded parse: a text of brackets
// is refused at the depth limit with the parser's message; the translations keep their texts.
TEST_F(ClubTrackChartsTest, ChartTextsNestedPastTheDepthLimitAreRefused) {
  // The brackets are never closed, so any parser would reject the text. The check for "nested too
  // deeply" shows that depth stopped it, and not the missing end.
  const std::string brackets(100000, '[');
  {
    engine::LogCapture capture;
    Send("InitializeApproachChartWithShots", brackets);
    Frames(2);
    EXPECT_TRUE(capture.ContainsSubstring("ApproachChartWithShots Exception parsing JSON : "));
    EXPECT_TRUE(capture.ContainsSubstring("nested too deeply"));
  }
  Send("InitializePuttingChart", R"({"puttOutcomes": []})");
  engine::HostMessages::Enqueue("PuttingChart", "UpdateTranslations", R"({"SHORT": "Kurz"})");
  Frames(1);
  auto* putting = Find<PuttingChart>();
  ASSERT_TRUE(putting);
  // Without a known translation in place first, the last check could not tell a kept text from one
  // never set.
  ASSERT_EQ(putting->_shortText.get()->text(), "Kurz");
  // Started after the good messages, so what it holds comes from the refused one.
  engine::LogCapture capture;
  engine::HostMessages::Enqueue("PuttingChart", "UpdateTranslations", brackets);
  Frames(1);
  EXPECT_TRUE(capture.ContainsSubstring("PuttingChart UpdateTranslations : "));
  EXPECT_TRUE(capture.ContainsSubstring("nested too deeply"));
  EXPECT_EQ(putting->_shortText.get()->text(), "Kurz");
}

}  // namespace
}  // namespace Talvik::Test
