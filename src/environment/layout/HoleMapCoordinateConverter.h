#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/environment/layout/OrthographicCoordinatesConverter.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace Talvik::Features::HoleMap {
class IHoleMap;
}

namespace Talvik::Shared {

class HoleMapCoordinateConverter;

// A geographic position in semicircles (2^31 to 180 degrees).
class CoordinateInfo {
 public:
  CoordinateInfo(std::int32_t latitude, std::int32_t longitude) : _latitude(latitude), _longitude(longitude) {}
  std::int32_t Latitude() const { return _latitude; }
  std::int32_t Longitude() const { return _longitude; }
  engine::Vector3 GetWorldCoordinates(const HoleMapCoordinateConverter& converter) const;

 private:
  std::int32_t _latitude;
  std::int32_t _longitude;
};

// Between the loaded hole's world coordinates and geographic ones, about the hole's
// reference point. Heights come from the collision terrain.
class HoleMapCoordinateConverter {
 public:
  // Made once the hole has loaded.
  explicit HoleMapCoordinateConverter(const Features::HoleMap::IHoleMap& holeMap);

  engine::Vector3 ConvertSemiCircleCoordsToWorldCoords(const CoordinateInfo& info) const;
  engine::Vector3 ConvertGeoCoordsToWorldCoords(float latitude, float longitude) const;
  engine::Vector2 ConvertWorldCoordsToGeoCoords(const engine::Vector3& position) const;
  CoordinateInfo ConvertWorldCoordsToSemiCircleCoords(const engine::Vector3& position) const;
  // The main camera's ray through the pixel onto the plane y = 0, then down to the ground;
  // none when the ray runs parallel to the plane or meets it behind the camera.
  std::optional<engine::Vector3> ConvertScreenSpaceToWorldCoords(const engine::Vector2& screenPoint) const;

 private:
  engine::Ref<engine::Camera> _mainCamera;
  engine::Vector3 _holeMapPosition;
  OrthographicCoordinatesConverter _orthographicCoordinatesConverter;
};

}  // namespace Talvik::Shared
