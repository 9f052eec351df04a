/*
 * Checks the 2D and 3D geometry helpers and the unclamped inverse interpolation. Intersection
 * functions return a count or a flag and write their points through reference parameters, and an
 * output without a point is set to NaN, which ExpectEmpty looks for. The cases concentrate on
 * borders: tangents, cuts on an end point, parallel or overlapping lines, and segments of no
 * length. The interpolation tests also read the log, because an empty range answers with a warning
 * and a fallback value.
 */
#include "src/shared/util/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace Talvik::Shared {
namespace {

using engine::Vector2;
using engine::Vector3;

void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// NaN compares unequal to itself, so an equality check could not recognise an empty point.
void ExpectEmpty(const Vector2& v) {
  EXPECT_TRUE(std::isnan(v.x));
  EXPECT_TRUE(std::isnan(v.y));
}

TEST(MathTest, LineCircleIntersectionsOfTheUnitCircle) {
  Vector2 i1, i2;
  EXPECT_EQ(Math::FindLineCircleIntersections(0, 0, 1, {-2, 0}, {2, 0}, i1, i2), 2);
  ExpectNear(i1, {1, 0});  // the cut further toward point2 comes first
  ExpectNear(i2, {-1, 0});

  // The line y = 1 only touches the circle, so both solutions fall together and are reported once,
  // with the second output emptied.
  EXPECT_EQ(Math::FindLineCircleIntersections(0, 0, 1, {-2, 1}, {2, 1}, i1, i2), 1);
  ExpectNear(i1, {0, 1});
  ExpectEmpty(i2);

  // Two equal points define no direction. The answer is no cut, although (1, 1) could otherwise
  // lead to a division by zero.
  EXPECT_EQ(Math::FindLineCircleIntersections(0, 0, 1, {1, 1}, {1, 1}, i1, i2), 0);
  ExpectEmpty(i1);
  ExpectEmpty(i2);

  EXPECT_EQ(Math::FindLineCircleIntersections(0, 0, 1, {-2, 3}, {2, 3}, i1, i2), 0);
  ExpectEmpty(i1);

  // The line extends past the points given.
  EXPECT_EQ(Math::FindLineCircleIntersections(5, 5, 2, {0, 5}, {1, 5}, i1, i2), 2);
  ExpectNear(i1, {7, 5});
  ExpectNear(i2, {3, 5});
}

TEST(MathTest, SegmentCircleIntersectionsExcludeTheEnds) {
  // The field first is read only when count is at least 1; rows without a cut leave it at its
  // default.
  struct Case {
    Vector2 p1, p2;
    int count;
    Vector2 first;
  };
  const Case cases[] = {
      {{0, 0}, {2, 0}, 1, {1, 0}},
      {{2, 0}, {0, 0}, 1, {1, 0}},
      {{1, 0}, {2, 0}, 0, {}},  // the cut lies on the end point
      {{-2, 0}, {2, 0}, 2, {1, 0}},
      {{-0.5f, 0}, {0.5f, 0}, 0, {}},  // inside the circle
      {{-2, 1}, {2, 1}, 1, {0, 1}},   // touching
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p1.x);
    Vector2 i1, i2;
    ASSERT_EQ(Math::FindLineSegmentCircleIntersections(0, 0, 1, c.p1, c.p2, i1, i2), c.count);
    if (c.count == 0) ExpectEmpty(i1);
    if (c.count >= 1) ExpectNear(i1, c.first);
    // A single cut always has to land in the first output, even when it was the second solution of
    // the full line, as with the segment from (2, 0) to (0, 0).
    if (c.count <= 1) ExpectEmpty(i2);
  }
}

TEST(MathTest, IsBetweenABIsStrict) {
  // The test concerns the position along AB and not the distance from it: (5, 3) projects onto the
  // middle and counts, while (-1, 5) projects before A.
  EXPECT_TRUE(Math::IsBetweenAB({0, 0}, {10, 0}, {5, 3}));
  EXPECT_FALSE(Math::IsBetweenAB({0, 0}, {10, 0}, {0, 0}));
  EXPECT_FALSE(Math::IsBetweenAB({0, 0}, {10, 0}, {10, 0}));
  EXPECT_FALSE(Math::IsBetweenAB({0, 0}, {10, 0}, {11, 0}));
  EXPECT_FALSE(Math::IsBetweenAB({0, 0}, {10, 0}, {-1, 5}));
}

TEST(MathTest, DoglegIntersectionPrefersTheGreenEnd) {
  const std::vector<Vector2> dogleg = {{0, 0}, {0, 10}, {0, 20}};
  Vector2 result;
  // The circle around (0, 12) with radius 5 cuts the path at y = 7 and y = 17. The segments are
  // searched from the last one back, so 17 is found on the stretch from 10 to 20.
  EXPECT_TRUE(Math::FindDoglegLineIntersection(dogleg, {0, 12}, 5, result));
  ExpectNear(result, {0, 17});

  // Two cuts on one segment: the one nearer the last point.
  const std::vector<Vector2> straight = {{0, 0}, {0, 20}};
  EXPECT_TRUE(Math::FindDoglegLineIntersection(straight, {0, 10}, 4, result));
  ExpectNear(result, {0, 14});

  // Only the earlier segment is cut.
  EXPECT_TRUE(Math::FindDoglegLineIntersection(dogleg, {0, 0}, 5, result));
  ExpectNear(result, {0, 5});

  // With radius 50 the whole path lies inside the circle, so no segment reaches the outline.
  EXPECT_FALSE(Math::FindDoglegLineIntersection(dogleg, {0, 10}, 50, result));
  ExpectEmpty(result);

  const std::vector<Vector2> single = {{0, 0}};
  // One point makes no segment, so this and the empty path below must fail without reading a
  // neighbour that does not exist.
  EXPECT_FALSE(Math::FindDoglegLineIntersection(single, {0, 0}, 1, result));
  ExpectEmpty(result);
  EXPECT_FALSE(Math::FindDoglegLineIntersection({}, {0, 0}, 1, result));
}

TEST(MathTest, SegmentIntersectionIncludesEndsButNotCollinearOverlap) {
  struct Case {
    Vector2 p1, p2, p3, p4;
    bool crosses;
    Vector2 at;
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
      {{2, 2}, {0, 0}, {2, 0}, {0, 2}, true, {1, 1}},
      {{0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},  // touching at an end
      {{0, 0}, {2, 0}, {1, 0}, {1, 5}, true, {1, 0}},  // T junction
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},     // collinear overlap
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}},     // parallel
      {{0, 0}, {1, 1}, {3, 0}, {2, 1}, false, {}},     // lines cross outside both
      {{0, 0}, {4, 0}, {1, 1}, {3, 2}, false, {}},     // boxes overlap on x only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p1.x << "," << c.p1.y << " " << c.p3.x << "," << c.p3.y);
    Vector2 at;
    // ASSERT ends the test here on a wrong answer, because the point checked next would have no
    // meaning.
    ASSERT_EQ(Math::FindLineIntersection(c.p1, c.p2, c.p3, c.p4, at), c.crosses);
    if (c.crosses) {
      ExpectNear(at, c.at);
    } else {
      ExpectEmpty(at);
    }
  }
}

TEST(MathTest, NearestPointsAndDistancesToLines) {
  // The second argument is a direction and not a second point, and its length of 2 must not change
  // the foot.
  ExpectNear(Math::FindNearestPointOnLine2D({0, 1}, {2, 0}, {5, 5}), {5, 1});
  EXPECT_FLOAT_EQ(Math::DistanceToLine2D({0, 1}, {2, 0}, {5, 5}), 4.0f);
  // Without a direction the foot is the origin.
  ExpectNear(Math::FindNearestPointOnLine2D({1, 1}, {0, 0.000001f}, {5, 5}), {1, 1});

  const engine::Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 5));
  // The point lies far behind the ray's origin. The ray is treated as an endless line along z, so
  // only the x and y offsets of 3 and 4 count.
  EXPECT_FLOAT_EQ(Math::DistanceToLine(ray, Vector3(3, 4, -100)), 5.0f);

  ExpectNear(Math::FindClosestPointOnLineSegment({5, 5}, {0, 0}, {10, 0}), {5, 0});
  // The projection falls before the start, and in the next line past the end, so the result is
  // clamped to the nearer end point.
  ExpectNear(Math::FindClosestPointOnLineSegment({-3, 1}, {0, 0}, {10, 0}), {0, 0});
  ExpectNear(Math::FindClosestPointOnLineSegment({13, 1}, {0, 0}, {10, 0}), {10, 0});
  // A segment of no length is its start, not NaN.
  ExpectNear(Math::FindClosestPointOnLineSegment({3, 4}, {1, 1}, {1, 1}), {1, 1});
}

TEST(MathTest, DistanceToLineSegmentIn2DAnd3D) {
  // Start and end coincide, which reduces the question to a point distance: offsets of 3 and 4
  // give 5.
  EXPECT_FLOAT_EQ(Math::DistanceToLineSegment(Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
  EXPECT_FLOAT_EQ(Math::DistanceToLineSegment(Vector2(1, 1), Vector2(1, 1), Vector2(4, 5)), 5.0f);
  EXPECT_FLOAT_EQ(Math::DistanceToLineSegment(Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(5, 3, 4)), 5.0f);
  // The nearest place is the end (10, 0, 0), leaving offsets of 3 and 4; measuring to the endless
  // line would give 4.
  EXPECT_FLOAT_EQ(Math::DistanceToLineSegment(Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(13, 4, 0)), 5.0f);
  EXPECT_FLOAT_EQ(Math::DistanceToLineSegment(Vector2(0, 0), Vector2(10, 0), Vector2(-3, -4)), 5.0f);
}

TEST(MathTest, AngleToUnitVector) {
  ExpectNear(Math::DegreeToVector2(90), {0, 1});
  ExpectNear(Math::DegreeToVector2(0), {1, 0});
  ExpectNear(Math::RadianToVector2(3.14159265f), {-1, 0});
}

TEST(MathTest, InverseLerpUnclampedExtrapolates) {
  engine::LogCapture cap;
  EXPECT_FLOAT_EQ(Math::InverseLerpUnclamped(2, 4, 5), 1.5f);
  EXPECT_FLOAT_EQ(Math::InverseLerpUnclamped(2, 4, 1), -0.5f);
  // A falling range works the same way: (3 - 4) / (2 - 4) = 0.5.
  EXPECT_FLOAT_EQ(Math::InverseLerpUnclamped(4, 2, 3), 0.5f);
  // A tiny but normal range still divides.
  EXPECT_FLOAT_EQ(Math::InverseLerpUnclamped(1, 1.0000001f, 1), 0.0f);
  EXPECT_TRUE(cap.Lines().empty());
}

TEST(MathTest, InverseLerpUnclampedWarnsOnAnEmptyRange) {
  const struct {
    float min, max, value, result;
    const char* line;
  } cases[] = {
      {3, 3, 2, 0, "min and max are the same. This would result in a Div0 error. Returning 0 instead."},
      {3, 3, 3, 1, "min and max are the same. This would result in a Div0 error. Returning 1 instead."},
      {3, 3, 9, 1, "min and max are the same. This would result in a Div0 error. Returning 1 instead."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    engine::LogCapture cap;
    // With min equal to max the result becomes a step: 0 for a value below the limit, 1 for a
    // value on or above it.
    EXPECT_EQ(Math::InverseLerpUnclamped(c.min, c.max, c.value), c.result);
    EXPECT_EQ(cap.Texts(engine::LogType::Warning), std::vector<std::string>{c.line});
    // Counting the lines of every log type rules out an extra message beside the expected warning.
    EXPECT_EQ(cap.Lines().size(), 1u);
  }
}

}  // namespace
}  // namespace Talvik::Shared
