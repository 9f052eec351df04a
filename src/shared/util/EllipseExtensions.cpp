/*
 * Steps an angle round the unit circle, stretches each point by the padded semi-axes, then rotates
 * it by the ellipse's angle and shifts it to the centre.
 */
#include "src/shared/util/EllipseExtensions.h"

#include <cmath>

#include "src/shared/util/NarrowToFloat.h"

std::vector<engine::Vector4> EllipseExtensions::GetPolygonPoints(const MVEE::Ellipse& ellipse,
                                                                 int segments, float padding) {
  std::vector<engine::Vector4> outline;
  if (segments <= 0) return outline;

  constexpr double pi = 3.141592653589793;
  const double sinA = std::sin(ellipse.angleRadian);
  const double cosA = std::cos(ellipse.angleRadian);
  const double a = ellipse.a + padding;
  const double b = ellipse.b + padding;

  outline.reserve(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    // Four segments give 0, 90, 180 and 270 degrees. Equal steps of theta are not equal distances
    // along the outline unless both semi-axes match.
    const double theta = static_cast<double>(i) / segments * pi * 2.0;
    const double x = a * std::cos(theta);
    const double y = b * std::sin(theta);
    const float px = Talvik::Shared::NarrowToFloat(ellipse.center.x + (x * cosA - y * sinA));
    const float py = Talvik::Shared::NarrowToFloat(ellipse.center.y + (x * sinA + y * cosA));
    outline.emplace_back(px, py, 0.0f, 0.0f);
  }
  return outline;
}
