#pragma once

#include <optional>
#include <span>
#include <utility>

#include "engine/math/Vector2.h"
#include "src/shared/util/Matrix2x2.h"

// Minimum-volume enclosing ellipse of 2D points by Khachiyan's weight updates
// on the weighted mean and covariance (the dispersion ellipse of a club's
// shots on the map).
class MVEE {
 public:
  class Ellipse {
   public:
    engine::Vector2 center = engine::Vector2(0.0f, 0.0f);
    double a = 0.0;            // semi-axis along the direction of largest spread
    double b = 0.0;            // the other semi-axis
    double angleRadian = 0.0;  // of the a axis from +x, counter-clockwise
  };

  // None, with a warning, for fewer than two points. Never raises: singular
  // covariances are regularised or fall back to a fixed scale.
  static std::optional<Ellipse> Compute(std::span<const engine::Vector2> points, double tolerance,
                                        int maxIter);

  static engine::Vector2 weightedMean(std::span<const float> u, std::span<const engine::Vector2> points);
  static Talvik::Shared::Matrix2x2 weightedCovarianceMatrix(std::span<const float> u,
                                                            std::span<const engine::Vector2> points,
                                                            const engine::Vector2& center);
  // (largest (p - c)^T C^-1 (p - c), index of its first point).
  static std::pair<double, int> GetMaxMahalanobisDistance(std::span<const engine::Vector2> points,
                                                          const engine::Vector2& center,
                                                          const Talvik::Shared::Matrix2x2& inverseCovariance);
};
