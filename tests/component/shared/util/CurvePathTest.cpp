/*
 * Checks a polyline that is evaluated by its share of total length, from 0 at the first point to 1
 * at the last. The path keeps its points and a derived list of segments, each with its length and
 * its start and end share. Writing through Points() leaves the segments stale, while smoothing and
 * resampling rebuild them. Most cases use an L-shaped path of 40 m, so expected positions can be
 * worked out by hand.
 */
#include "src/shared/util/CurvePath.h"

#include <gtest/gtest.h>

#include <vector>

namespace Talvik::Shared {
namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// An L of 10 m then 30 m: shares 0.25 and 0.75.
CurvePath LPath() { return CurvePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 30}}); }

TEST(CurvePathTest, SegmentsCarryLengthShares) {
  const CurvePath path = LPath();
  ASSERT_EQ(path.Segments().size(), 2u);
  const auto& first = path.Segments()[0];
  const auto& second = path.Segments()[1];
  EXPECT_FLOAT_EQ(first.Distance, 10.0f);
  EXPECT_FLOAT_EQ(first.StartT, 0.0f);
  EXPECT_FLOAT_EQ(first.LengthT, 0.25f);
  EXPECT_FLOAT_EQ(first.EndT, 0.25f);
  EXPECT_FLOAT_EQ(second.Distance, 30.0f);
  EXPECT_FLOAT_EQ(second.StartT, 0.25f);
  EXPECT_FLOAT_EQ(second.EndT, 1.0f);
}

TEST(CurvePathTest, WrittenPointsAreSmoothedInPlaceAndEvaluatedOnceSet) {
  CurvePath path = LPath();
  path.Points()[1] = Vector3(10, 10, 0);
  path.Points().push_back(Vector3(10, 0, 60));
  // The segments follow the points only when they are set.
  ExpectNear(path.Evaluate(0.5f), Vector3(10, 0, 10));
  // Each interior height becomes the mean of its neighbours, so y1 = (0 + 0) / 2 = 0. The rebuilt
  // path is 10 + 30 + 30 = 70 m, and t = 0.5 is 35 m, 25 m past the corner.
  path.SmoothY(1, {});
  EXPECT_FLOAT_EQ(path.Points()[1].y, 0.0f);
  ExpectNear(path.Evaluate(0.5f), Vector3(10, 0, 25));
}

// t = 0.5 is 20 of 40 m, which is 10 m past the corner. Values outside 0 to 1 are held at the
// ends.
TEST(CurvePathTest, EvaluateByNormalisedLength) {
  const CurvePath path = LPath();
  const struct {
    float t;
    Vector3 expected;
  } cases[] = {
      {0.5f, {10, 0, 10}}, {0.125f, {5, 0, 0}}, {0.25f, {10, 0, 0}}, {1.0f, {10, 0, 30}},
      {2.0f, {10, 0, 30}}, {-1.0f, {0, 0, 0}},  {0.0f, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectNear(path.Evaluate(c.t), c.expected);
  }
}

TEST(CurvePathTest, PathsWithoutSegments) {
  EXPECT_EQ(CurvePath().Evaluate(0.5f), Vector3::zero());
  EXPECT_EQ(CurvePath(std::vector<Vector3>{}).Evaluate(0.5f), Vector3::zero());
  // One point makes no segment, so the result is zero and not that point.
  const CurvePath single({{1, 2, 3}});
  EXPECT_TRUE(single.Segments().empty());
  EXPECT_EQ(single.Evaluate(0.5f), Vector3::zero());
  // Coincident points have no length: every t lands on the last point.
  const CurvePath still({{1, 1, 1}, {1, 1, 1}});
  ExpectNear(still.Evaluate(0.5f), Vector3(1, 1, 1));
}

TEST(CurvePathTest, ResampleStopsOneSampleShortOfTheEnd) {
  CurvePath path = LPath();
  path.Resample(4);
  // Sample i sits at t = i / 4, that is at 0, 10, 20 and 30 m. The old end at 40 m is dropped, so
  // t = 1 now means (10, 0, 20).
  const std::vector<Vector3> expected = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {10, 0, 20}};
  ASSERT_EQ(path.Points().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) ExpectNear(path.Points()[i], expected[i]);
  // The segments follow the new points.
  ASSERT_EQ(path.Segments().size(), 3u);
  ExpectNear(path.Evaluate(1.0f), Vector3(10, 0, 20));
}

TEST(CurvePathTest, ResampleLeavesShortOrInvalidRequestsAlone) {
  CurvePath single({{1, 2, 3}});
  single.Resample(5);
  EXPECT_EQ(single.Points().size(), 1u);

  CurvePath path = LPath();
  // A negative count changes nothing, whereas 0 empties both points and segments.
  path.Resample(-2);
  EXPECT_EQ(path.Points().size(), 3u);
  path.Resample(0);
  EXPECT_TRUE(path.Points().empty());
  EXPECT_TRUE(path.Segments().empty());
}

TEST(CurvePathTest, SmoothMovesUnlockedInteriorPoints) {
  const std::vector<Vector3> bump = {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}};
  // Locks are point indices, so 1 names the middle point.
  const int lockMiddle[] = {1};

  CurvePath locked(bump);
  locked.Smooth(1, lockMiddle);
  ExpectNear(locked.Points()[1], Vector3(10, 10, 0));

  CurvePath free(bump);
  free.Smooth(1);
  ExpectNear(free.Points()[0], Vector3(0, 0, 0));
  // The mean of the neighbours is (0 + 20) / 2 = 10 in x and 0 in y. End points have only one
  // neighbour and stay put.
  ExpectNear(free.Points()[1], Vector3(10, 0, 0));
  ExpectNear(free.Points()[2], Vector3(20, 0, 0));
  EXPECT_FLOAT_EQ(free.Segments()[0].Distance, 10.0f);
}

TEST(CurvePathTest, SmoothWorksInPlaceInIncreasingOrder) {
  // The second interior point already sees the first one's new value.
  CurvePath path({{0, 0, 0}, {0, 8, 0}, {0, 0, 0}, {0, 0, 0}});
  path.Smooth(1);
  ExpectNear(path.Points()[1], Vector3(0, 0, 0));
  // With the old y1 of 8 this would be (8 + 0) / 2 = 4.
  ExpectNear(path.Points()[2], Vector3(0, 0, 0));

  CurvePath twice({{0, 0, 0}, {0, 8, 0}, {0, 8, 0}, {0, 0, 0}});
  twice.Smooth(2);
  // Pass 1: y1 = 4, y2 = 2; pass 2: y1 = 1, y2 = 0.5.
  ExpectNear(twice.Points()[1], Vector3(0, 1, 0));
  ExpectNear(twice.Points()[2], Vector3(0, 0.5f, 0));
}

TEST(CurvePathTest, SmoothYChangesOnlyHeights) {
  CurvePath path({{0, 0, 0}, {3, 10, 7}, {20, 0, 0}});
  path.SmoothY(1);
  // x stays 3, although the neighbours' mean would be 10.
  ExpectNear(path.Points()[1], Vector3(3, 0, 7));
  const int lockMiddle[] = {1};
  CurvePath locked({{0, 0, 0}, {3, 10, 7}, {20, 0, 0}});
  // The lock holds through all three passes.
  locked.SmoothY(3, lockMiddle);
  ExpectNear(locked.Points()[1], Vector3(3, 10, 7));
}

}  // namespace
}  // namespace Talvik::Shared
