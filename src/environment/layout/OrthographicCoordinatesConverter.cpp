/*
 * Projects latitude and longitude onto the plane that touches the sphere at the origin, and back
 * again, and also measures distances and converts between semicircles and degrees. Angles come in
 * and go out in degrees, while the trigonometry and the stored origin use radians.
 */
#include "src/environment/layout/OrthographicCoordinatesConverter.h"

#include <cmath>
#include <limits>

namespace Talvik::Shared {
namespace {
float ToDegrees(double radians) { return static_cast<float>(radians) * 57.29578f; }
}  // namespace

OrthographicCoordinatesConverter::OrthographicCoordinatesConverter(double originLatitude, double originLongitude,
                                                                   float xOffset, float yOffset)
    : XOffset(xOffset),
      YOffset(yOffset),
      _originLatitude(originLatitude * DegreeFactor),
      _originLongitude(originLongitude * DegreeFactor) {}

engine::Vector2 OrthographicCoordinatesConverter::ConvertFromGeoCoordsToMetricCoords(double latitude,
                                                                                     double longitude) const {
  const double phi = latitude * DegreeFactor;
  const double dLambda = longitude * DegreeFactor - _originLongitude;
  // From origin (0, 0), longitude 1 degree gives x = R * sin(1 degree), about 111314 m, and y = 0.
  // The origin itself maps to (0, 0).
  const double x = R * std::cos(phi) * std::sin(dLambda);
  const double y = R * (std::cos(_originLatitude) * std::sin(phi) -
                        std::sin(_originLatitude) * std::cos(phi) * std::cos(dLambda));
  return {static_cast<float>(x), static_cast<float>(y)};
}

engine::Vector2 OrthographicCoordinatesConverter::ConvertFromMetricCoordsToGeoCoords(double x, double y) const {
  const double X = x - XOffset;
  const double Y = y - YOffset;
  const double rho = std::sqrt(X * X + Y * Y);
  // Only an exact zero lies below the smallest positive double. At the origin the formulas below
  // would divide zero by zero.
  if (rho < std::numeric_limits<double>::denorm_min())
    return {ToDegrees(_originLatitude), ToDegrees(_originLongitude)};
  // c is the angle from the origin as seen from the sphere's centre. A rho greater than R lies
  // outside the projected disc and gives NaN.
  const double c = std::asin(rho / R);
  const double phi =
      std::asin(std::cos(c) * std::sin(_originLatitude) + Y * std::sin(c) * std::cos(_originLatitude) / rho);
  // atan keeps the result within 90 degrees of the origin's longitude.
  const double lambda =
      _originLongitude + std::atan(X * std::sin(c) / (rho * std::cos(c) * std::cos(_originLatitude) -
                                                        Y * std::sin(c) * std::sin(_originLatitude)));
  return {ToDegrees(phi), ToDegrees(lambda)};
}

float OrthographicCoordinatesConverter::MeasureDistance(const engine::Vector2& m1, const engine::Vector2& m2) const {
  // The offsets cancel in the differences, up to float rounding, which leaves the plain planar
  // distance.
  const float dx = OffsetXCoord(m1.x) - OffsetXCoord(m2.x);
  const float dy = OffsetYCoord(m1.y) - OffsetYCoord(m2.y);
  return std::sqrt(dx * dx + dy * dy);
}

double OrthographicCoordinatesConverter::MeasureDistance2(double latitude, double longitude) const {
  const double phi = latitude * DegreeFactor;
  const double lambda = longitude * DegreeFactor;
  // The haversine formula, which stays accurate for short distances. From origin (0, 0) to
  // longitude 1 degree it gives about 111319 m, slightly more than the projected x, because it
  // follows the arc.
  const double sLat = std::sin((phi - _originLatitude) / 2);
  const double sLon = std::sin((lambda - _originLongitude) / 2);
  const double h = sLat * sLat + std::cos(_originLatitude) * std::cos(phi) * sLon * sLon;
  return 2 * R * std::atan2(std::sqrt(h), std::sqrt(1 - h));
}

// R is this class's own 2^31 here, not the sphere's radius: 1073741824 gives 0.5 * 180 = 90
// degrees.
engine::Vector2 SemiCircleCoordinateConverter::ConvertFromSemiCircleToGeoCoords(float semiLatitude,
                                                                                 float semiLongitude) {
  return {semiLatitude / R * Lambda, semiLongitude / R * Lambda};
}

engine::Vector2 SemiCircleCoordinateConverter::ConvertFromGeoToSemiCircleCoords(float geoLatitude,
                                                                                 float geoLongitude) {
  // The result stays a float, neither truncated nor limited to the integer range.
  return {geoLatitude / Lambda * R, geoLongitude / Lambda * R};
}

}  // namespace Talvik::Shared
