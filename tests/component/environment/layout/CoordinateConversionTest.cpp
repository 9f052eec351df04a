#include <gtest/gtest.h>

#include "src/environment/layout/HoleMapCoordinateConverter.h"
#include "src/environment/layout/OrthographicCoordinatesConverter.h"

namespace Talvik::Test {
namespace {

using Shared::OrthographicCoordinatesConverter;
using Shared::SemiCircleCoordinateConverter;

TEST(CoordinateConversionTest, ProjectionAboutTheOrigin) {
  OrthographicCoordinatesConverter atEquator(0.0, 0.0, 0.0f, 0.0f);
  auto origin = atEquator.ConvertFromGeoCoordsToMetricCoords(0.0, 0.0);
  EXPECT_EQ(origin.x, 0.0f);
  EXPECT_EQ(origin.y, 0.0f);
  auto north = atEquator.ConvertFromGeoCoordsToMetricCoords(0.001, 0.0);
  EXPECT_NEAR(north.y, 111.32f, 0.01f);
  EXPECT_EQ(north.x, 0.0f);
  EXPECT_NEAR(atEquator.MeasureDistance2(1.0, 0.0), 111319.5, 1.0);
  EXPECT_EQ(atEquator.MeasureDistance2(0.0, 0.0), 0.0);
}

TEST(CoordinateConversionTest, MetricBackToGeographic) {
  OrthographicCoordinatesConverter c(47.5, 8.25, 120.0f, -40.0f);
  auto origin = c.ConvertFromMetricCoordsToGeoCoords(c.XOffset, c.YOffset);
  EXPECT_NEAR(origin.x, 47.5f, 1e-4f);
  EXPECT_NEAR(origin.y, 8.25f, 1e-4f);

  OrthographicCoordinatesConverter plain(47.5, 8.25, 0.0f, 0.0f);
  auto m = plain.ConvertFromGeoCoordsToMetricCoords(47.503, 8.254);
  auto back = plain.ConvertFromMetricCoordsToGeoCoords(m.x, m.y);
  EXPECT_NEAR(back.x, 47.503f, 1e-4f);
  EXPECT_NEAR(back.y, 8.254f, 1e-4f);
  EXPECT_FLOAT_EQ(plain.MeasureDistance({0, 0}, {3, 4}), 5.0f);
}

TEST(CoordinateConversionTest, Semicircles) {
  auto geo = SemiCircleCoordinateConverter::ConvertFromSemiCircleToGeoCoords(1073741824.0f, 0.0f);
  EXPECT_FLOAT_EQ(geo.x, 90.0f);
  EXPECT_FLOAT_EQ(geo.y, 0.0f);
  auto semi = SemiCircleCoordinateConverter::ConvertFromGeoToSemiCircleCoords(-45.0f, 180.0f);
  EXPECT_FLOAT_EQ(semi.x, -536870912.0f);
  EXPECT_FLOAT_EQ(semi.y, 2147483648.0f);
}

}  // namespace
}  // namespace Talvik::Test
