/*
 * Checks how dogleg lines are built from hole records, measured, and pruned against the greens.
 * The line tests build a line from 2D points through the layout fixture, with the second
 * coordinate becoming z, then query it or move its points and query again. No ground is placed, so
 * heights start at 0 and the tests can use plain arithmetic in the x-z plane. The pruning tests
 * work on the hole record alone and take the green test as a predicate, so they need no scene
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "component/environment/layout/LayoutFixture.h"
#include "src/shared/util/InvalidResourceException.h"
#include "src/shared/util/Math.h"

namespace Talvik::Test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Features::HoleMap::DoglegLine;

class DoglegLinesTest : public LayoutTest {
 protected:
  // The point prefab is assigned before Initialize because Initialize creates the points. The
  // returned line has already had its one permitted Initialize call; a second one raises.
  DoglegLine* MakeLine(std::vector<Vector2> points) {
    auto* line = engine::GameObject::Create("Line")->AddComponent<DoglegLine>();
    line->_doglegPointPrefab = PointTemplate();
    line->Initialize(Dogleg(1, std::move(points)));
    return line;
  }
  // Ground is not needed for the shapes: points without ground stand at height 0.
  engine::LogCapture quiet;
};

TEST_F(DoglegLinesTest, ActiveIndexIsTheLastLineOfTheHolesId) {
  // The hole's id is 7. Ids {5, 7, 7} match at 1 and 2 and the later match wins, giving 2. Ids {5,
  // 6} match nowhere and fall back to 0, while {7, 5} gives 0 because the match really is there.
  struct Case {
    std::vector<std::int64_t> ids;
    int active;
  } cases[] = {{{5, 7, 7}, 2}, {{5, 6}, 0}, {{7, 5}, 0}};
  for (const Case& c : cases) {
    HoleInfo hole;
    hole.GlobalId = 7;
    for (auto id : c.ids) hole.Doglegs.push_back(Dogleg(id, {{0, 0}, {0, 10}}));
    auto* lines = MakeLines();
    lines->Initialize(hole);
    EXPECT_EQ(lines->Count(), static_cast<int>(c.ids.size()));
    EXPECT_EQ(lines->ActiveDoglegLineIndex(), c.active);
    EXPECT_EQ(lines->ActiveDoglegLine(), lines->Item(c.active));
  }
}

TEST_F(DoglegLinesTest, IndexErrors) {
  auto* lines = MakeLines();
  EXPECT_EQ(lines->Count(), 0);
  EXPECT_EQ(lines->ActiveDoglegLine(), nullptr);
  HoleInfo hole;
  hole.Doglegs = {Dogleg(0, {{0, 0}, {0, 10}}), Dogleg(0, {{5, 0}, {5, 10}})};
  lines->Initialize(hole);

  // Opened after Initialize, so the exact comparison below sees just the two messages from Item
  // and no terrain warnings.
  engine::LogCapture capture;
  EXPECT_EQ(lines->Item(2), nullptr);
  EXPECT_EQ(lines->Item(-1), nullptr);
  EXPECT_EQ(capture.Texts(engine::LogType::Error),
            (std::vector<std::string>{"Invalid dogleg line index.", "Invalid dogleg line index."}));
  lines->SetActiveDoglegLineIndex(1);
  // Count() is 2 here, the first index past the end. The refused call must leave the earlier
  // choice of 1 in place, which is why 1 is set first rather than relying on the default 0.
  lines->SetActiveDoglegLineIndex(lines->Count());
  EXPECT_TRUE(capture.Contains("Setting invalid dogleg line index."));
  EXPECT_EQ(lines->ActiveDoglegLineIndex(), 1);
}

TEST_F(DoglegLinesTest, RecordsThatCannotMakeLinesAreRefused) {
  // Runs f and compares the exception text exactly. An exception of another type is not caught
  // here and fails the whole test, while a missing exception is recorded and the remaining checks
  // still run.
  auto expectRaise = [](auto&& f, const char* text) {
    try {
      f();
      ADD_FAILURE() << "expected " << text;
    } catch (const Shared::InvalidResourceException& e) {
      EXPECT_STREQ(e.what(), text);
    }
  };
  HoleInfo empty;
  expectRaise([&] { MakeLines()->Initialize(empty); }, "Requires at least 1 dogleg line.");
  HoleInfo pointless;
  pointless.Doglegs = {Dogleg(0, {})};
  expectRaise([&] { MakeLines()->Initialize(pointless); },
              "Cannot initialize DoglegLine. DoglegLine points are missing.");
  // MakeLine has already initialized this line, so the next call is refused although its record
  // does have a point.
  DoglegLine* line = MakeLine({{0, 0}, {1, 1}});
  expectRaise([&] { line->Initialize(Dogleg(1, {{0, 0}})); }, "DoglegLine points should only be instantiated once.");
}

TEST_F(DoglegLinesTest, PointsStandAtHeightZeroWithoutGround) {
  engine::LogCapture capture;
  // The 2D point (3, 4) becomes (3, 0, 4). Each of the two points fails its own ground sample,
  // hence two identical warnings.
  DoglegLine* line = MakeLine({{1, 2}, {3, 4}});
  ASSERT_EQ(line->Points()->size(), 2u);
  EXPECT_EQ(line->LastPoint()->position(), Vector3(3, 0, 4));
  EXPECT_TRUE(line->LastPoint()->IsChildOf(line->transform()));
  EXPECT_EQ(capture.Texts(engine::LogType::Warning),
            (std::vector<std::string>{"Failed to sample terrain position.", "Failed to sample terrain position."}));
}

TEST_F(DoglegLinesTest, LineMeasures) {
  // A 3-4-5 triangle: the length is sqrt(9 + 16) = 5, the centre is half of each coordinate, and
  // the direction is (3/5, 0, 4/5). With a single segment the total and endpoint lengths agree.
  DoglegLine* line = MakeLine({{0, 0}, {3, 4}});
  EXPECT_FLOAT_EQ(line->TotalLength(), 5.0f);
  EXPECT_FLOAT_EQ(line->EndpointsLength(), 5.0f);
  EXPECT_EQ(line->EndpointsCenter(), Vector3(1.5f, 0, 2));
  EXPECT_EQ(line->ApproachVector(false), Vector3(0.6f, 0, 0.8f));

  // The last segment rises 3 over a horizontal 4.
  line->Points()->back()->SetPosition(Vector3(3, 3, 4));
  // With true the rise is dropped and the rest is scaled back to length 1. Checking the magnitude
  // catches a result that merely had y set to 0.
  Vector3 flat = line->ApproachVector(true);
  EXPECT_NEAR(flat.y, 0.0f, 1e-6f);
  EXPECT_NEAR(flat.magnitude(), 1.0f, 1e-6f);
  line->Points()->back()->SetPosition(Vector3(0, 3, 4));  // from (0,0,0): 3 up, 4 ahead
  EXPECT_NEAR(line->ApproachVector(false).y, 0.6f, 1e-6f);

  // One point makes no segment, so the distance stays at the largest float and there is no
  // direction to return. Callers have to expect both values from a line this short.
  DoglegLine* single = MakeLine({{1, 1}});
  EXPECT_EQ(single->DistanceToDoglegLine(Vector3(0, 0, 0)), 3.4028235e38f);
  EXPECT_EQ(single->ApproachVector(true), Vector3::zero());
}

TEST_F(DoglegLinesTest, DistanceOfALongLineIsTheNearestSegmentsAndFollowsAMovedPoint) {
  // A sine curve 30 to either side, advancing 0.4 in z per point up to 399.6. It has 999 segments,
  // so a search that skips some of them has many chances to miss the nearest.
  std::vector<Vector2> winding;
  for (int i = 0; i < 1000; ++i) winding.emplace_back(30.0f * std::sin(i * 0.05f), i * 0.4f);
  DoglegLine* line = MakeLine(winding);
  // The reference answer: a plain scan over the living points. A destroyed point is skipped and
  // its two neighbours are joined by one segment, which is the shape the line must also measure
  // after the destroy below.
  auto everySegment = [&](const Vector3& p) {
    std::vector<Vector3> points;
    for (const auto& point : *line->Points())
      if (point) points.push_back(point->position());
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      best = std::min(best, Shared::Math::DistanceToLineSegment(points[i], points[i + 1], p));
    return best;
  };
  // The grid reaches past both ends and both sides of the curve. The comparison is exact, so a
  // faster search must end in the same segment calculation, not merely a close value.
  for (float x = -200; x <= 200; x += 37)
    for (float z = -100; z <= 500; z += 41) EXPECT_EQ(line->DistanceToDoglegLine({x, 0, z}), everySegment({x, 0, z}));

  const Vector3 far(500, 0, 200);
  // Asked before the point moves, so that anything the line remembers about its old shape would
  // show up as a wrong answer afterwards. The curve stays within x = 30, so this distance is at
  // least 470.
  const float before = line->DistanceToDoglegLine(far);
  (*line->Points())[500]->SetPosition(Vector3(480, 0, 200));  // a spike towards it
  // Point 500 stood at z = 500 * 0.4 = 200, level with the query. Moved to x = 480 it is 500 - 480
  // = 20 away.
  EXPECT_NEAR(line->DistanceToDoglegLine(far), 20.0f, 1e-3f);
  EXPECT_LT(line->DistanceToDoglegLine(far), before);
  engine::Object::DestroyImmediate((*line->Points())[500]->gameObject());
  EXPECT_EQ(line->DistanceToDoglegLine(far), everySegment(far)) << "a destroyed point drops out";
}

TEST_F(DoglegLinesTest, DividedPointsStopShortOfTheEnd) {
  DoglegLine* line = MakeLine({{0, 0}, {0, 5}});
  // Steps of 2 along a length of 5 give z = 0, 2 and 4. The next would be 6, past the end, and the
  // end point at 5 is not added.
  auto points = line->CalculateDividedDoglegLinePoints(2.0f);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[2], Vector3(0, 0, 4));
  // A step that is not positive yields nothing instead of never ending.
  EXPECT_TRUE(line->CalculateDividedDoglegLinePoints(0.0f).empty());
  // NaN needs its own check because every ordered comparison with it is false: a guard written as
  // step <= 0 would let it through.
  EXPECT_TRUE(line->CalculateDividedDoglegLinePoints(std::numeric_limits<float>::quiet_NaN()).empty());
}

TEST_F(DoglegLinesTest, IntersectionFromTheGreenEnd) {
  DoglegLine* line = MakeLine({{0, 0}, {0, 100}});
  Vector3 result;
  ASSERT_TRUE(line->FindIntersection(Vector3(0, 0, 0), 30.0f, result));
  EXPECT_NEAR(result.z, 30.0f, 1e-3f);
  EXPECT_FALSE(line->FindIntersection(Vector3(0, 0, 0), 500.0f, result));
  EXPECT_EQ(result, Vector3::zero());
}

TEST_F(DoglegLinesTest, LongestDoglegByEndpoints) {
  HoleInfo hole;
  // The endpoint lengths are 10, 30 and 30. The third line would give a centre at x = 5, so the
  // expected x = 0 shows which of the equal lines was chosen.
  hole.Doglegs = {Dogleg(0, {{0, 0}, {0, 10}}), Dogleg(0, {{0, 0}, {0, 30}}), Dogleg(0, {{5, 0}, {5, 30}})};
  auto* lines = MakeLines();
  lines->Initialize(hole);
  auto [center, length] = lines->GetCenterAndLengthOfLongestDogleg();
  EXPECT_FLOAT_EQ(length, 30.0f);
  EXPECT_EQ(center, Vector3(0, 0, 15));  // ties keep the earlier line
}

// The pruning against the greens; the green test is given as the predicate.
struct PruneCase {
  const char* name;
  std::vector<std::vector<Vector2>> doglegs;
  // Centres of the greens in the x-z plane; the predicate accepts a point less than 1 away from
  // one of them.
  std::vector<Vector2> greenEnds;
  // Indices into doglegs that must survive, in their original order.
  std::vector<std::size_t> kept;
};

class DoglegPruningTest : public ::testing::TestWithParam<PruneCase> {};

TEST_P(DoglegPruningTest, Keeps) {
  const PruneCase& c = GetParam();
  HoleInfo hole;
  for (std::size_t i = 0; i < c.doglegs.size(); ++i) {
    DoglegInfo d;
    // The id records the original index, so the survivors can be recognised after pruning has
    // shifted their positions.
    d.GlobalId = static_cast<std::int64_t>(i);
    d.DoglegPoints = c.doglegs[i];
    hole.Doglegs.push_back(d);
  }
  hole.PruneInvalidDoglegs([&](const Vector3& p) {
    EXPECT_EQ(p.y, 0.0f);
    for (const Vector2& g : c.greenEnds)
      if (Vector2::Distance(g, Vector2(p.x, p.z)) < 1.0f) return true;
    return false;
  });
  std::vector<std::size_t> ids;
  for (const DoglegInfo& d : hole.Doglegs) ids.push_back(static_cast<std::size_t>(d.GlobalId));
  EXPECT_EQ(ids, c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoglegPruningTest,
    ::testing::Values(
        PruneCase{"ThirdEndsNextToTheFirst", {{{0, 0}, {0, 100}}, {{0, 0}, {50, 100}}, {{0, 0}, {0.005f, 100}}},
                  {{0, 100}, {50, 100}}, {0, 1}},
        PruneCase{"NoneOnAGreenKeepsTheFirst", {{{0, 0}, {0, 100}}, {{0, 0}, {50, 100}}, {{0, 0}, {9, 9}}}, {}, {0}},
        PruneCase{"SingleOffTheGreensStays", {{{0, 0}, {0, 100}}}, {}, {0}},
        PruneCase{"OnlyTheSecondOnAGreen", {{{0, 0}, {0, 100}}, {{0, 0}, {50, 100}}}, {{50, 100}}, {1}},
        // A dogleg without points has no green end to test: it is dropped, never read past.
        PruneCase{"PointlessDoglegIsDropped", {{}, {{0, 0}, {50, 100}}}, {{50, 100}}, {1}},
        PruneCase{"PointlessFirstStaysWhenNothingIsKept", {{}, {{0, 0}, {50, 100}}}, {}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The predicate accepts every point, so the result depends on the empty list alone: the fallback
// that keeps a first dogleg must not reach for one that does not exist.
TEST(DoglegPruning, EmptyRecordPassesUnchanged) {
  HoleInfo hole;
  hole.PruneInvalidDoglegs([](const Vector3&) { return true; });
  EXPECT_TRUE(hole.Doglegs.empty());
}

}  // namespace
}  // namespace Talvik::Test
