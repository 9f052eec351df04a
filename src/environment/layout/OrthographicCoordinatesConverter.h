#pragma once

#include "engine/math/Vector2.h"

namespace Talvik::Shared {

// The orthographic map projection about an origin, on a sphere of the earth's radius.
class OrthographicCoordinatesConverter {
 public:
  static constexpr double R = 6378137.0;
  // The float value of pi / 180, widened.
  static constexpr double DegreeFactor = static_cast<double>(0.017453292f);

  OrthographicCoordinatesConverter(double originLatitude, double originLongitude, float xOffset, float yOffset);

  float XOffset = 0.0f;
  float YOffset = 0.0f;

  // Metres east (x) and north (y) of the origin; the offsets are not applied.
  engine::Vector2 ConvertFromGeoCoordsToMetricCoords(double latitude, double longitude) const;
  // Subtracts the offsets, then inverts the projection; (latitude, longitude) in degrees.
  engine::Vector2 ConvertFromMetricCoordsToGeoCoords(double x, double y) const;
  float MeasureDistance(const engine::Vector2& m1, const engine::Vector2& m2) const;
  // Great-circle distance from the origin, metres.
  double MeasureDistance2(double latitude, double longitude) const;
  float OffsetXCoord(float x) const { return x - XOffset; }
  float OffsetYCoord(float y) const { return y - YOffset; }

 private:
  double _originLatitude;   // radians
  double _originLongitude;  // radians
};

// 2^31 semicircles make 180 degrees.
class SemiCircleCoordinateConverter {
 public:
  static constexpr float Lambda = 180.0f;
  static constexpr float R = 2147483648.0f;
  static engine::Vector2 ConvertFromSemiCircleToGeoCoords(float semiLatitude, float semiLongitude);
  static engine::Vector2 ConvertFromGeoToSemiCircleCoords(float geoLatitude, float geoLongitude);
};

}  // namespace Talvik::Shared
