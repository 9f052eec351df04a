/*
 * Exercises rectangles, axis-aligned boxes, planes and rays, mainly at their boundaries: shared
 * edges, negative sizes, parallel rays and origins inside a box. Expected numbers are small enough
 * to work out by hand. Several tests change one object step by step, so a later expectation relies
 * on the earlier calls.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

namespace engine {
namespace {

using testing::ExpectNear;

TEST(RectTest, ContainsIncludesMinEdgesOnly) {
  // The arguments are x, y, width and height, so the far corner is (40, 60).
  Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_TRUE(r.Contains(Vector2(10, 20)));
  EXPECT_FALSE(r.Contains(Vector2(40, 30)));
  EXPECT_FALSE(r.Contains(Vector2(20, 60)));
  EXPECT_TRUE(r.Contains(Vector2(39.9f, 59.9f)));
  // This covers the same area from the opposite corner with negative sizes. A plain test finds no
  // point with x >= 40 and x < 10; passing true allows for the reversed edges.
  Rect inverted(40, 60, -30, -40);
  EXPECT_FALSE(inverted.Contains(Vector3(20, 30, 0)));
  EXPECT_TRUE(inverted.Contains(Vector3(20, 30, 0), true));
  r.SetXMin(0);
  EXPECT_EQ(r, Rect(0, 20, 40, 40));  // the right edge stays
}

TEST(RectTest, OverlapsNeedsSharedArea) {
  Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edges
  // Negative width makes this run from 15 back to 5, so its xMin of 15 lies beyond r until
  // inversion is allowed.
  EXPECT_FALSE(r.Overlaps(Rect(15, 5, -10, 2)));
  EXPECT_TRUE(r.Overlaps(Rect(15, 5, -10, 2), true));
  // A zero width gives 0 and avoids a division by zero; y is 5 / 10.
  EXPECT_EQ(Rect::PointToNormalized(Rect(0, 0, 0, 10), Vector2(3, 5)), Vector2(0, 0.5f));
}

TEST(BoundsTest, EncapsulateContainsAndExpand) {
  // The second argument is the full size, so each face lies 1 from the centre.
  Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));  // faces included
  EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
  // Growing to reach x = 3 moves the centre as well: (-1 + 3) / 2 = 1.
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(1, 1, 1)));
  EXPECT_EQ(b.max(), Vector3(3, 10.5f, 1));
  // Expand adds to the total size, half on each side: y goes from 11.5 to 13.5.
  b.Expand(2);
  EXPECT_EQ(b.size(), Vector3(6, 13.5f, 4));
  // The box now spans x from -2 to 4, which meets 3..5 but not 9..11.
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2, 2, 2))));
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(10, 0, 0), Vector3(2, 2, 2))));
}

TEST(BoundsTest, DistanceClosestPointAndRay) {
  Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
  EXPECT_EQ(b.SqrDistance(Vector3(0.5f, 0, 0)), 0.0f);
  // The nearest point is (1, 1, 0), leaving offsets of 3 and 4.
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4, 5, 0)), 9 + 16);
  EXPECT_EQ(b.ClosestPoint(Vector3(4, 0.5f, -3)), Vector3(1, 0.5f, -1));
  EXPECT_EQ(b.ClosestPoint(Vector3(0.2f, 0.3f, 0.4f)), Vector3(0.2f, 0.3f, 0.4f));

  float distance = 0;
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3::right()), distance));
  EXPECT_FLOAT_EQ(distance, 4.0f);
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 0, 0), Vector3::right()), distance));
  EXPECT_FLOAT_EQ(distance, -1.0f);  // inside: where it entered behind the origin
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3::left())));
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 3, 0), Vector3::right())));  // parallel, outside
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-5, -5, 0), Vector3(1, 1, 0))));
}

TEST(PlaneTest, RaycastRejectsParallelAndBehind) {
  Plane ground(Vector3::up(), Vector3(0, 2, 0));
  // The stored distance is -dot(normal, point), so a plane two units up has -2.
  EXPECT_EQ(ground.distance, -2.0f);
  float enter = -1;
  EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3::down()), enter));
  EXPECT_FLOAT_EQ(enter, 8.0f);
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3::right()), enter));
  // A parallel ray resets the output to 0, whereas a hit behind the origin also returns false but
  // still reports its negative distance.
  EXPECT_EQ(enter, 0.0f);
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3::up()), enter));
  EXPECT_FLOAT_EQ(enter, -8.0f);
  // A zero direction has no component along the normal, so it fails as a parallel ray does.
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3::zero()), enter));
}

TEST(PlaneTest, DistancesAndClosestPoint) {
  // (b - a) x (c - a) = (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
  Plane p(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));  // normal up by winding
  ExpectNear(p.normal, Vector3::up());
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(5, 3, 5)), 3.0f);
  EXPECT_TRUE(p.GetSide(Vector3(0, 1, 0)));
  EXPECT_FALSE(p.SameSide(Vector3(0, 1, 0), Vector3(0, -1, 0)));
  ExpectNear(p.ClosestPointOnPlane(Vector3(5, 3, 5)), Vector3(5, 0, 5));
  Plane tilted(Vector3(0, 3, 0), 1.0f);
  ExpectNear(tilted.normal, Vector3::up());
  // The unflipped plane gives 1 + 1 = 2 at this point; flipping negates both normal and distance,
  // hence -2.
  EXPECT_FLOAT_EQ(tilted.flipped().GetDistanceToPoint(Vector3(0, 1, 0)), -2.0f);
}

TEST(RayTest, DirectionIsNormalised) {
  Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 5));
  EXPECT_EQ(ray.direction, Vector3::forward());
  EXPECT_EQ(ray.GetPoint(2), Vector3(1, 0, 2));
}

}  // namespace
}  // namespace engine
