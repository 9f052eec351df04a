/*
 * Converts positions both ways between the loaded hole's world space and latitude and longitude.
 * Semicircles become degrees, degrees become metres east and north of the hole's reference point,
 * and these are shifted by the hole map's position onto world x and z; the way back starts by
 * removing that shift. The position and the projection are read once at construction, so a hole
 * map that moves needs a new converter. Heights come from sampling the terrain, not from the
 * coordinates.
 */
#include "src/environment/layout/HoleMapCoordinateConverter.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HolemapInfo.h"
#include "src/environment/holemap/IHoleMap.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Shared {
namespace {

using Features::HoleMap::IHoleMap;

// The position is reached by a cast from the interface across to Component; an implementation that
// is not a component counts as placed at the origin.
engine::Vector3 PositionOf(const IHoleMap& holeMap) {
  auto* component = dynamic_cast<const engine::Component*>(&holeMap);
  return component ? component->transform()->position() : engine::Vector3::zero();
}

// The offset goes in negated and the inverse projection subtracts it, so a MapOffset.x of 10 is
// stored as -10 and adds 10 to x there. Missing hole or map info falls back to zeros.
OrthographicCoordinatesConverter MakeProjection(const IHoleMap& holeMap) {
  const Features::HoleMap::HoleInfo* hole = holeMap.HoleInfo();
  const Features::HoleMap::HolemapInfo* map = holeMap.HolemapInfo();
  engine::Vector3 offset = map ? map->MapOffset : engine::Vector3::zero();
  return OrthographicCoordinatesConverter(hole ? hole->RefLat : 0.0f, hole ? hole->RefLon : 0.0f, -offset.x,
                                          -offset.z);
}

// Truncates toward zero, saturating; NaN and infinities give the smallest integer.
std::int32_t ToSemicircles(float degrees) {
  // 90 degrees give 90 / 180 * 2^31 = 1073741824.
  const double v = static_cast<double>(degrees) / 180.0 * 2147483648.0;
  if (!std::isfinite(v)) return std::numeric_limits<std::int32_t>::min();
  // 180 degrees give 2^31, one more than the type holds, and end at 2147483647. Casting a double
  // outside the range would be undefined.
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace

engine::Vector3 CoordinateInfo::GetWorldCoordinates(const HoleMapCoordinateConverter& converter) const {
  return converter.ConvertSemiCircleCoordsToWorldCoords(*this);
}

HoleMapCoordinateConverter::HoleMapCoordinateConverter(const IHoleMap& holeMap)
    : _mainCamera(engine::Camera::main()),
      _holeMapPosition(PositionOf(holeMap)), _orthographicCoordinatesConverter(MakeProjection(holeMap)) {}

engine::Vector3 HoleMapCoordinateConverter::ConvertSemiCircleCoordsToWorldCoords(const CoordinateInfo& info) const {
  // Degrees per semicircle: 1073741824 becomes 90.
  const float scale = 1.0f / 2147483648.0f * 180.0f;
  return ConvertGeoCoordsToWorldCoords(static_cast<float>(info.Latitude()) * scale,
                                       static_cast<float>(info.Longitude()) * scale);
}

engine::Vector3 HoleMapCoordinateConverter::ConvertGeoCoordsToWorldCoords(float latitude, float longitude) const {
  engine::Vector2 m = _orthographicCoordinatesConverter.ConvertFromGeoCoordsToMetricCoords(latitude, longitude);
  // Metric y, which is north, runs along world z. The height of 0 only fills the place until the
  // terrain is sampled at this x and z.
  engine::Vector3 p(m.x + _holeMapPosition.x, 0.0f, m.y + _holeMapPosition.z);
  p.y = TerrainUtil::SampleTerrainHeight(p, 0.0f);
  return p;
}

// The result holds latitude in x and longitude in y; the height of the position plays no part.
engine::Vector2 HoleMapCoordinateConverter::ConvertWorldCoordsToGeoCoords(const engine::Vector3& position) const {
  return _orthographicCoordinatesConverter.ConvertFromMetricCoordsToGeoCoords(position.x - _holeMapPosition.x,
                                                                              position.z - _holeMapPosition.z);
}

CoordinateInfo HoleMapCoordinateConverter::ConvertWorldCoordsToSemiCircleCoords(const engine::Vector3& position) const {
  engine::Vector2 geo = ConvertWorldCoordsToGeoCoords(position);
  return CoordinateInfo(ToSemicircles(geo.x), ToSemicircles(geo.y));
}

std::optional<engine::Vector3> HoleMapCoordinateConverter::ConvertScreenSpaceToWorldCoords(
    const engine::Vector2& screenPoint) const {
  engine::Camera* camera = _mainCamera.get();
  // The reference taken at construction can be empty, and then there is no ray to cast.
  if (!camera) return std::nullopt;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
  const engine::Plane ground(engine::Vector3::up(), engine::Vector3::zero());
  float enter = 0.0f;
  if (!ground.Raycast(ray, enter) || enter <= 0.0f) return std::nullopt;
  engine::Vector3 p = ray.GetPoint(enter);
  // x and z stay those of the plane hit; only the height changes.
  p.y = TerrainUtil::SampleTerrainHeight(p, 0.0f);
  return p;
}

}  // namespace Talvik::Shared
