/*
 * Fits an ellipse around 2D points by moving weight toward the point that lies farthest out.
 * Compute starts with equal weights and in each round takes their mean and covariance, finds the
 * farthest point under the inverse covariance, and shifts weight to it until the distances level
 * out. The final covariance then gives the axes and the angle, and the farthest point gives the
 * scale. The helpers share no state and expect weights that add up to one.
 */
#include "src/shared/util/MVEE.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/shared/util/NarrowToFloat.h"

using Talvik::Shared::Matrix2x2;
using Talvik::Shared::NarrowToFloat;

namespace {

// Same limit, on the same float-rounded determinant, as Matrix2x2::Inverse uses to throw, so a
// covariance that passes this check can be inverted.
constexpr float kSingularDeterminant = 1e-8f;
constexpr double kRegularisation = 1e-6;
// sqrt(5.99): the 95% chi-square radius for two degrees of freedom.
constexpr float kFallbackScale = 2.4474475f;

bool IsNearlySingular(const Matrix2x2& m) {
  return std::fabs(NarrowToFloat(m.Determinant())) < kSingularDeterminant;
}

}  // namespace

std::optional<MVEE::Ellipse> MVEE::Compute(std::span<const engine::Vector2> points, double tolerance,
                                           int maxIter) {
  const std::size_t n = points.size();
  if (n < 2) {
    engine::Log::Warning("MVEE requires at least 2 points.");
    return std::nullopt;
  }

  std::vector<float> u(n, 1.0f / static_cast<float>(n));

  for (int iteration = 0; iteration < maxIter; ++iteration) {
    const engine::Vector2 c = weightedMean(u, points);
    Matrix2x2 covariance = weightedCovarianceMatrix(u, points, c);
    if (IsNearlySingular(covariance)) {
      engine::Log::Warning("The Matrix is singular, adding identity matrix for stability. Iterate: " +
                           std::to_string(iteration));
      // Adding 1e-6 to the diagonal rescues collinear points with enough spread: variances 1 and 0
      // give a determinant near 1e-6. Coincident points reach just 1e-12, so Inverse still throws.
      covariance = covariance + kRegularisation * Matrix2x2::identity();
    }

    Matrix2x2 inverse;
    try {
      inverse = covariance.Inverse();
    } catch (const std::runtime_error&) {
      engine::Log::Warning("The Matrix is singular, can not inverse. Iterate: " +
                           std::to_string(iteration));
      break;
    }

    const auto [maxDistance, farthest] = GetMaxMahalanobisDistance(points, c, inverse);
    // The weighted average of these distances is 2, the dimension, so the largest nears 2 as the
    // fit settles. A tolerance of 0.01 stops at 2.02.
    if (maxDistance - 2.0 <= 2.0 * tolerance) break;

    // A largest distance of 5 gives 3 / 12 = 0.25: the weights shrink to 75% and the farthest
    // point gains 0.25, which keeps their sum at one. Above 2 the step stays between 0 and 1/3, so
    // no weight turns negative.
    const double step = (maxDistance - 2.0) / (3.0 * (maxDistance - 1.0));
    const float keep = NarrowToFloat(1.0 - step);
    for (float& weight : u) weight *= keep;
    u[static_cast<std::size_t>(farthest)] += NarrowToFloat(step);
  }

  const engine::Vector2 center = weightedMean(u, points);
  Matrix2x2 covariance = weightedCovarianceMatrix(u, points, center);
  engine::Vector2 values;
  engine::Vector2 axis;
  // Taken before the regularisation below, so the added 1e-6 affects the scale but not the
  // eigenvalues. For (0,0) and (2,0) they are 1 and 0, giving a close to 1 and b = 0.
  covariance.EigenDecompose(values, axis);

  float scale = kFallbackScale;
  if (IsNearlySingular(covariance)) {
    engine::Log::Warning("The Matrix is singular, adding indentity matrix for stability.");
    covariance = covariance + kRegularisation * Matrix2x2::identity();
  }
  try {
    const Matrix2x2 inverse = covariance.Inverse();
    const float maxDistance = NarrowToFloat(GetMaxMahalanobisDistance(points, center, inverse).first);
    // Stretches the ellipse until the farthest point lies on its edge: an eigenvalue of 4 and a
    // largest distance of 2.25 give a semi-axis of 2 * 1.5 = 3.
    scale = std::sqrt(maxDistance > 0.0f ? maxDistance : 0.0f);
  } catch (const std::runtime_error&) {
    engine::Log::Warning("The Matrix is singular, can not inverse.");
  }

  Ellipse ellipse;
  ellipse.center = center;
  ellipse.angleRadian = std::atan2(axis.y, axis.x);
  // Rounding can leave an eigenvalue just below zero; clamping keeps the root from becoming NaN.
  // EigenDecompose puts the larger value first, so a is at least b.
  ellipse.a = std::sqrt(values.x > 0.0f ? values.x : 0.0f) * scale;
  ellipse.b = std::sqrt(values.y > 0.0f ? values.y : 0.0f) * scale;
  return ellipse;
}

// Does not divide by the total weight, so the weights must already sum to one. Empty input gives
// (0, 0).
engine::Vector2 MVEE::weightedMean(std::span<const float> u, std::span<const engine::Vector2> points) {
  float x = 0.0f;
  float y = 0.0f;
  for (std::size_t i = 0; i < points.size() && i < u.size(); ++i) {
    x += u[i] * points[i].x;
    y += u[i] * points[i].y;
  }
  return {x, y};
}

Matrix2x2 MVEE::weightedCovarianceMatrix(std::span<const float> u, std::span<const engine::Vector2> points,
                                         const engine::Vector2& center) {
  Matrix2x2 covariance = Matrix2x2::Zero();
  for (std::size_t i = 0; i < points.size() && i < u.size(); ++i) {
    const engine::Vector2 d(points[i].x - center.x, points[i].y - center.y);
    // The outer product of d with itself is symmetric, which EigenDecompose relies on.
    covariance = covariance + static_cast<double>(u[i]) * Matrix2x2::OuterProduct(d, d);
  }
  return covariance;
}

std::pair<double, int> MVEE::GetMaxMahalanobisDistance(std::span<const engine::Vector2> points,
                                                       const engine::Vector2& center,
                                                       const Matrix2x2& inverseCovariance) {
  // NaN distances never win, so the index stays valid for any input.
  double largest = -std::numeric_limits<double>::infinity();
  int index = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const engine::Vector2 d(points[i].x - center.x, points[i].y - center.y);
    const engine::Vector2 scaled = inverseCovariance * d;
    const double distance = static_cast<double>(d.x * scaled.x + d.y * scaled.y);
    // The strict test keeps the first of equally far points. With no points the result is minus
    // infinity and index 0.
    if (distance > largest) {
      largest = distance;
      index = static_cast<int>(i);
    }
  }
  return {largest, index};
}
