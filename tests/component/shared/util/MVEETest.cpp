/*
 * Checks the fitting of an enclosing ellipse to 2D points and the outline polygon built from such
 * an ellipse. Two helpers work in opposite directions: OnEllipse turns a parameter into a point of
 * a known ellipse, and NormalisedRadius takes a point back into the ellipse's own frame, so fits
 * are judged by geometry and not by stored output. Inputs run from degenerate sets through circles
 * to random clouds. Fewer than two points give no result, while coincident or collinear points
 * still give an ellipse, flat or shrunk to a point, along with warnings. The outline tests use
 * hand-built ellipses and need no fit.
 */
#include "src/shared/util/MVEE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/shared/util/EllipseExtensions.h"

namespace {

using engine::Vector2;

constexpr double kPi = 3.141592653589793;
// What the range modes pass: 0.01 as a float.
constexpr double kTolerance = static_cast<double>(0.01f);

// (x / a)^2 + (y / b)^2 of the point in the ellipse's own frame: 1 on the outline.
double NormalisedRadius(const MVEE::Ellipse& e, const Vector2& p) {
  // The offset from the centre is turned by minus the ellipse's angle, which lines the main axis
  // up with x before dividing by the squared half-axes.
  const double dx = p.x - e.center.x;
  const double dy = p.y - e.center.y;
  const double x = dx * std::cos(e.angleRadian) + dy * std::sin(e.angleRadian);
  const double y = -dx * std::sin(e.angleRadian) + dy * std::cos(e.angleRadian);
  return x * x / (e.a * e.a) + y * y / (e.b * e.b);
}

// Main-axis angle folded into [0, pi): the axis has no direction.
double AxisAngle(double radians) {
  // fmod keeps the sign of its input, so a negative remainder needs one more half turn: -45
  // degrees becomes 135, and 225 becomes 45.
  double folded = std::fmod(radians, kPi);
  return folded < 0 ? folded + kPi : folded;
}

// The parameter t is not the polar angle of the point unless a equals b. A scale below 1 moves the
// point inside the outline, since its normalised radius becomes scale squared.
Vector2 OnEllipse(Vector2 center, double a, double b, double angle, double t, double scale = 1.0) {
  const double x = scale * a * std::cos(t);
  const double y = scale * b * std::sin(t);
  return {static_cast<float>(center.x + x * std::cos(angle) - y * std::sin(angle)),
          static_cast<float>(center.y + x * std::sin(angle) + y * std::cos(angle))};
}

// With equal half-axes OnEllipse gives a circle, and equal steps of t then give evenly spaced
// corners, the first at angle 0.
std::vector<Vector2> RegularPolygon(Vector2 center, float radius, int corners) {
  std::vector<Vector2> points;
  for (int i = 0; i < corners; ++i) points.push_back(OnEllipse(center, radius, radius, 0, 2 * kPi * i / corners));
  return points;
}

// NaN and infinity are looked for by name, so that a bad fit is reported by the member that holds
// it.
void ExpectFinite(const MVEE::Ellipse& e) {
  EXPECT_TRUE(std::isfinite(e.a));
  EXPECT_TRUE(std::isfinite(e.b));
  EXPECT_TRUE(std::isfinite(e.angleRadian));
  EXPECT_TRUE(std::isfinite(e.center.x));
  EXPECT_TRUE(std::isfinite(e.center.y));
}

TEST(MVEETest, FewerThanTwoPointsGiveNoEllipse) {
  const std::vector<std::vector<Vector2>> inputs = {{}, {{3, 4}}};
  for (const auto& points : inputs) {
    engine::LogCapture cap;
    EXPECT_FALSE(MVEE::Compute(points, kTolerance, 1000).has_value());
    // The whole list is compared, so a second warning would fail the test as well.
    EXPECT_EQ(cap.Texts(engine::LogType::Warning), std::vector<std::string>{"MVEE requires at least 2 points."});
  }
}

TEST(MVEETest, TwoPointsRegulariseAndGiveAFlatEllipse) {
  engine::LogCapture cap;
  const std::vector<Vector2> points = {{0, 0}, {2, 0}};
  const auto ellipse = MVEE::Compute(points, kTolerance, 1000);
  ASSERT_TRUE(ellipse.has_value());
  // Two points span no area, which leaves the matrix without an inverse both in iteration 0 and
  // after the loop. The two texts are matched to the letter, including the different spelling in
  // the second.
  EXPECT_EQ(cap.Texts(engine::LogType::Warning),
            (std::vector<std::string>{"The Matrix is singular, adding identity matrix for stability. Iterate: 0",
                                      "The Matrix is singular, adding indentity matrix for stability."}));
  EXPECT_FLOAT_EQ(ellipse->center.x, 1.0f);
  EXPECT_FLOAT_EQ(ellipse->center.y, 0.0f);
  EXPECT_EQ(ellipse->angleRadian, 0.0);
  // The added identity matrix makes the half-axis fall a little short of the true half distance of
  // 1, hence a narrow band below 1 instead of an exact value.
  EXPECT_LT(ellipse->a, 1.0);
  EXPECT_GT(ellipse->a, 0.999);
  EXPECT_EQ(ellipse->b, 0.0);
}

TEST(MVEETest, SquareCornersConvergeAtOnce) {
  engine::LogCapture cap;
  const std::vector<Vector2> points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const auto ellipse = MVEE::Compute(points, kTolerance, 1000);
  ASSERT_TRUE(ellipse.has_value());
  // Equal weights already suit four symmetric corners, so the fit ends without a warning about a
  // singular matrix or any other log line.
  EXPECT_TRUE(cap.Lines().empty());
  EXPECT_FLOAT_EQ(ellipse->center.x, 0.0f);
  EXPECT_FLOAT_EQ(ellipse->center.y, 0.0f);
  // The corners lie sqrt(1 + 1) from the centre, so the tightest ellipse is a circle of that
  // radius and its angle carries no meaning. That is why the angle is not checked.
  EXPECT_NEAR(ellipse->a, std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(ellipse->b, std::sqrt(2.0), 1e-6);
}

TEST(MVEETest, CoincidentPointsGiveAPointEllipse) {
  engine::LogCapture cap;
  const std::vector<Vector2> points = {{5, -2}, {5, -2}, {5, -2}};
  const auto ellipse = MVEE::Compute(points, kTolerance, 1000);
  ASSERT_TRUE(ellipse.has_value());
  EXPECT_FLOAT_EQ(ellipse->center.x, 5.0f);
  EXPECT_FLOAT_EQ(ellipse->center.y, -2.0f);
  // There is no spread to scale, so both half-axes must be exactly zero; a division by that zero
  // spread would show up here as NaN.
  EXPECT_EQ(ellipse->a, 0.0);
  EXPECT_EQ(ellipse->b, 0.0);
  EXPECT_FALSE(cap.Texts(engine::LogType::Warning).empty());
}

TEST(MVEETest, CollinearPointsLieAlongTheMainAxis) {
  const std::vector<Vector2> points = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 7}};
  engine::LogCapture cap;
  const auto ellipse = MVEE::Compute(points, kTolerance, 1000);
  ASSERT_TRUE(ellipse.has_value());
  ExpectFinite(*ellipse);
  // The line y = x runs at 45 degrees, but the fit may report the axis pointing either way, so the
  // angle is folded before it is compared.
  EXPECT_NEAR(AxisAngle(ellipse->angleRadian), kPi / 4, 1e-4);
  // The regularised matrix can leave a trace of width across the line, so b is only required to be
  // tiny and not zero.
  EXPECT_LT(ellipse->b, 1e-3);
  // Reaches the ends of the line: half the length from the centre.
  EXPECT_NEAR(ellipse->a, 7 * std::sqrt(2.0) / 2, 0.1);
  EXPECT_TRUE(cap.ContainsSubstring("The Matrix is singular, adding identity matrix for stability. Iterate: "));
}

TEST(MVEETest, NearCircularSpreadsStayFinite) {
  const struct {
    Vector2 center;
    float radius;
  } cases[] = {{{0, 0}, 25}, {{50, 25}, 35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    const std::vector<Vector2> points = RegularPolygon(c.center, c.radius, 12);
    // The fixture really is one where rounding makes the discriminant negative.
    const std::vector<float> u(points.size(), 1.0f / points.size());
    const auto covariance = MVEE::weightedCovarianceMatrix(u, points, MVEE::weightedMean(u, points));
    const double trace = covariance.m00 + covariance.m11;
    // The squared trace minus four determinants equals the squared gap between the two
    // eigenvalues. For a circle that gap is zero, so rounding alone decides the sign, and the
    // square root of a negative value would be NaN. The assertion stops the test if these points
    // no longer provoke that case.
    ASSERT_LT(static_cast<float>(trace * trace - 4 * covariance.Determinant()), 0.0f);

    const auto ellipse = MVEE::Compute(points, kTolerance, 1000);
    ASSERT_TRUE(ellipse.has_value());
    ExpectFinite(*ellipse);
    EXPECT_NEAR(ellipse->a, c.radius, 1e-3 * c.radius);
    EXPECT_NEAR(ellipse->b, c.radius, 1e-3 * c.radius);
    EXPECT_NEAR(ellipse->center.x, c.center.x, 1e-3);
    EXPECT_NEAR(ellipse->center.y, c.center.y, 1e-3);
  }
}

TEST(MVEETest, RecoversARotatedEllipseFromItsOutlineAndInterior) {
  const Vector2 center(3, -1);
  const double a = 4, b = 2, angle = 30 * kPi / 180;
  std::vector<Vector2> points;
  // Unevenly spaced outline points, so the first weights are not the answer.
  for (int i = 0; i < 40; ++i) points.push_back(OnEllipse(center, a, b, angle, std::pow(i / 40.0, 1.7) * 2 * kPi));
  // The fixed seed repeats the same engine sequence on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 60; ++i) {
    // The scale stays below 0.9, so these points lie strictly inside and must not influence which
    // ellipse is the smallest.
    points.push_back(OnEllipse(center, a, b, angle, unit(random) * 2 * kPi, 0.9 * unit(random)));
  }

  const auto ellipse = MVEE::Compute(points, kTolerance, 1000);
  ASSERT_TRUE(ellipse.has_value());
  EXPECT_NEAR(ellipse->center.x, center.x, 0.05);
  EXPECT_NEAR(ellipse->center.y, center.y, 0.05);
  EXPECT_NEAR(ellipse->a, a, 0.02 * a);
  EXPECT_NEAR(ellipse->b, b, 0.02 * b);
  // The tolerance is one degree, written in radians like the angle itself.
  EXPECT_NEAR(AxisAngle(ellipse->angleRadian), angle, 1.0 * kPi / 180);
}

TEST(MVEETest, EveryPointLiesInsideTheResult) {
  std::mt19937 random(11);
  std::normal_distribution<float> spread(0, 1);
  for (const int count : {3, 7, 50, 200}) {
    // Stopping after 0 or 5 steps leaves the weights unfinished, yet the result must still enclose
    // the points. Enclosure therefore comes from the final scaling and not from convergence.
    for (const int maxIter : {0, 5, 1000}) {
      SCOPED_TRACE(testing::Message() << count << " points, " << maxIter << " iterations");
      std::vector<Vector2> points;
      for (int i = 0; i < count; ++i) points.push_back({100 + 20 * spread(random), 300 + 6 * spread(random) + 3 * spread(random)});
      const auto ellipse = MVEE::Compute(points, kTolerance, maxIter);
      ASSERT_TRUE(ellipse.has_value());
      // Only the largest radius matters: at most 1 means nothing sticks out, and close to 1 means
      // the ellipse is no larger than its shape requires.
      double farthest = 0;
      for (const Vector2& p : points) farthest = std::max(farthest, NormalisedRadius(*ellipse, p));
      // The scale makes the farthest point touch the outline.
      EXPECT_NEAR(farthest, 1.0, 1e-4);
    }
  }
}

TEST(MVEETest, WithoutIterationsTheCentreIsThePlainMean) {
  const std::vector<Vector2> points = {{0, 0}, {4, 0}, {0, 4}, {12, 12}};
  const auto plain = MVEE::Compute(points, kTolerance, 0);
  const auto fitted = MVEE::Compute(points, kTolerance, 1000);
  ASSERT_TRUE(plain.has_value());
  ASSERT_TRUE(fitted.has_value());
  // Both coordinates sum to 16 over four points, which gives 4. With no iterations the weights
  // stay equal, so the weighted centre is this plain mean.
  EXPECT_FLOAT_EQ(plain->center.x, 4.0f);
  EXPECT_FLOAT_EQ(plain->center.y, 4.0f);
  // Iterating shrinks the enclosing area.
  EXPECT_LT(fitted->a * fitted->b, plain->a * plain->b);
}

TEST(MVEETest, MahalanobisDistancePicksTheFirstOfEqualMaxima) {
  const std::vector<Vector2> points = {{0, 1}, {2, 0}, {-2, 0}, {0, 0}};
  const auto [distance, index] =
      MVEE::GetMaxMahalanobisDistance(points, Vector2(0, 0), Talvik::Shared::Matrix2x2(1, 0, 0, 1));
  // With the identity matrix the values are the squared lengths 1, 4, 4 and 0. The result is
  // therefore 4 and not 2, and index 1 wins over index 2 because an equal value does not replace
  // the earlier one.
  EXPECT_EQ(distance, 4.0);
  EXPECT_EQ(index, 1);
}

TEST(EllipseExtensionsTest, PolygonPointsRunCounterClockwiseFromTheMainAxis) {
  MVEE::Ellipse ellipse;
  ellipse.center = Vector2(1, 1);
  ellipse.a = 2;
  ellipse.b = 1;
  const auto outline = EllipseExtensions::GetPolygonPoints(ellipse, 4, 0);
  // Four segments step by 90 degrees from (1 + 2, 1). The start is not repeated at the end, so the
  // outline has exactly as many points as segments.
  const Vector2 expected[] = {{3, 1}, {1, 2}, {-1, 1}, {1, 0}};
  ASSERT_EQ(outline.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(outline[i].x, expected[i].x, 1e-6);
    EXPECT_NEAR(outline[i].y, expected[i].y, 1e-6);
    EXPECT_EQ(outline[i].z, 0.0f);
    EXPECT_EQ(outline[i].w, 0.0f);
  }
}

TEST(EllipseExtensionsTest, PaddingAndRotation) {
  MVEE::Ellipse ellipse;
  ellipse.center = Vector2(-2, 5);
  ellipse.a = 3;
  ellipse.b = 1;
  ellipse.angleRadian = kPi / 2;
  const auto outline = EllipseExtensions::GetPolygonPoints(ellipse, 8, 0.5f);
  ASSERT_EQ(outline.size(), 8u);
  // First point on the turned main axis, a quarter on the minor axis.
  EXPECT_NEAR(outline[0].x, -2, 1e-5);
  // Padding lengthens both half-axes by 0.5. The main axis, 3.5 long, now points up, which gives 5
  // + 3.5 = 8.5. Index 2 of 8 is a quarter turn further, where the padded minor axis of 1.5 points
  // left to -2 - 1.5 = -3.5.
  EXPECT_NEAR(outline[0].y, 8.5, 1e-5);
  EXPECT_NEAR(outline[2].x, -3.5, 1e-5);
  EXPECT_NEAR(outline[2].y, 5, 1e-5);
}

TEST(EllipseExtensionsTest, NoSegmentsGiveAnEmptyOutline) {
  MVEE::Ellipse ellipse;
  ellipse.a = 1;
  ellipse.b = 1;
  EXPECT_TRUE(EllipseExtensions::GetPolygonPoints(ellipse, 0, 0).empty());
  // A negative count must be caught before it is used as a size, where it would turn into a huge
  // unsigned number.
  EXPECT_TRUE(EllipseExtensions::GetPolygonPoints(ellipse, -5, 1).empty());
}

}  // namespace
