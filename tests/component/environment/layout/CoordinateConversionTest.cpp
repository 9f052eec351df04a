/*
 * Tests the conversions between geographic degrees, metres, semicircles, world positions and
 * screen points. The first tests use the plain converters with numbers alone. The later ones go
 * through a converter built on a hole map, which combines the hole's reference position with the
 * map offset and, for screen points, needs a main camera in the scene.
 */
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
  // Latitude is the first argument but ends up in y. One degree is about 111319.5 m, so 0.001
  // degrees is about 111.32 m.
  auto north = atEquator.ConvertFromGeoCoordsToMetricCoords(0.001, 0.0);
  EXPECT_NEAR(north.y, 111.32f, 0.01f);
  EXPECT_EQ(north.x, 0.0f);
  // The length follows the curve of the globe. On a radius of 6378137 m one degree of arc is
  // 111319.5 m, while a sine projection would give about 111313.8 m and miss the tolerance.
  EXPECT_NEAR(atEquator.MeasureDistance2(1.0, 0.0), 111319.5, 1.0);
  EXPECT_EQ(atEquator.MeasureDistance2(0.0, 0.0), 0.0);
}

TEST(CoordinateConversionTest, MetricBackToGeographic) {
  OrthographicCoordinatesConverter c(47.5, 8.25, 120.0f, -40.0f);
  // The offsets are the metric position of the reference point, so converting them back must
  // return 47.5 and 8.25.
  auto origin = c.ConvertFromMetricCoordsToGeoCoords(c.XOffset, c.YOffset);
  EXPECT_NEAR(origin.x, 47.5f, 1e-4f);
  EXPECT_NEAR(origin.y, 8.25f, 1e-4f);

  OrthographicCoordinatesConverter plain(47.5, 8.25, 0.0f, 0.0f);
  auto m = plain.ConvertFromGeoCoordsToMetricCoords(47.503, 8.254);
  auto back = plain.ConvertFromMetricCoordsToGeoCoords(m.x, m.y);
  // The tolerance of 0.0001 degrees is about 11 m of latitude, small beside the 0.003 degrees, or
  // 334 m, that separate the point from the reference.
  EXPECT_NEAR(back.x, 47.503f, 1e-4f);
  EXPECT_NEAR(back.y, 8.254f, 1e-4f);
  EXPECT_FLOAT_EQ(plain.MeasureDistance({0, 0}, {3, 4}), 5.0f);
}

// 180 degrees equal 2^31 semicircles, so 2^30 = 1073741824 gives 90 degrees and -45 degrees give
// -2^29 = -536870912.
TEST(CoordinateConversionTest, Semicircles) {
  auto geo = SemiCircleCoordinateConverter::ConvertFromSemiCircleToGeoCoords(1073741824.0f, 0.0f);
  EXPECT_FLOAT_EQ(geo.x, 90.0f);
  EXPECT_FLOAT_EQ(geo.y, 0.0f);
  auto semi = SemiCircleCoordinateConverter::ConvertFromGeoToSemiCircleCoords(-45.0f, 180.0f);
  EXPECT_FLOAT_EQ(semi.x, -536870912.0f);
  // This is one more than a signed 32-bit integer can hold, but as a power of two it is exact in a
  // float.
  EXPECT_FLOAT_EQ(semi.y, 2147483648.0f);
}

}  // namespace
}  // namespace Talvik::Test

#include "component/ComponentFixture.h"
#include "component/environment/layout/TestHoleMap.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HolemapInfo.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;

class HoleMapConversionTest : public ComponentTest {
 protected:
  // The map only points at the fixture's records, so both must outlive it. The values set here fix
  // the expected results: reference latitude 10, and offsets of 400 and 120.
  TestHoleMap* Map() {
    auto* map = engine::GameObject::Create("HoleMap")->AddComponent<TestHoleMap>();
    _hole.RefLat = 10.0f;
    _record.MapOffset = Vector3(400, 0, 120);
    map->holeInfo = &_hole;
    map->holemapInfo = &_record;
    return map;
  }
  // The camera is not handed to the converter; the tag is what marks it as the main one.
  static engine::Camera* MainCamera(Vector3 at, Vector3 euler) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<engine::Camera>();
  }
  Features::HoleMap::HoleInfo _hole;
  Features::HoleMap::HolemapInfo _record;
  engine::LogCapture quiet;  // no terrain: heights 0 with a warning
};

TEST_F(HoleMapConversionTest, WorldToSemicirclesAndBack) {
  Shared::HoleMapCoordinateConverter converter(*Map());
  const Vector3 world(-400, 0, -120);  // the projection origin after the offsets
  Shared::CoordinateInfo info = converter.ConvertWorldCoordsToSemiCircleCoords(world);
  // Adding the offsets gives (0, 0), the reference point itself, so the latitude is 10 / 180 *
  // 2^31, about 119304647. The tolerance of 200 semicircles is a little under 2 m.
  EXPECT_NEAR(info.Latitude(), 10.0 / 180.0 * 2147483648.0, 200.0);
  EXPECT_NEAR(info.Longitude(), 0.0, 200.0);
  Vector3 back = info.GetWorldCoordinates(converter);
  EXPECT_EQ(back.y, 0.0f);
  EXPECT_TRUE(quiet.Contains("Failed to sample terrain position."));
}

TEST_F(HoleMapConversionTest, ScreenPointsMeetTheGroundPlaneOnlyInFront) {
  MainCamera(Vector3(0, 50, 0), Vector3(90, 0, 0));  // looking straight down
  Shared::HoleMapCoordinateConverter down(*Map());
  // From straight above, the ray through the screen's centre meets the ground right below the
  // camera, at x = 0 and z = 0.
  auto centre = down.ConvertScreenSpaceToWorldCoords({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 0.0f, 0.01f);
  EXPECT_NEAR(centre->z, 0.0f, 0.01f);
}

// The ray leads away from the ground, so the result is empty rather than a point behind the
// camera.
TEST_F(HoleMapConversionTest, ACameraLookingUpFindsNoGround) {
  MainCamera(Vector3(0, 50, 0), Vector3(-90, 0, 0));
  Shared::HoleMapCoordinateConverter up(*Map());
  EXPECT_FALSE(up.ConvertScreenSpaceToWorldCoords({100, 100}).has_value());
}

}  // namespace
}  // namespace Talvik::Test
