/*
 * Declares a stateless set of static queries that turn a world position into what a cast finds
 * there: a type, a hit, a height, a normal or a slope. The bool queries report success and most
 * fill an out parameter, the height queries return a caller-chosen default on a miss, and the
 * optional one returns an empty value. The cast limits used by the implementation are public
 * constants here.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/LayerMask.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/shared/settings/TerrainType.h"

namespace engine {
// Forward declarations suffice, since the signatures use both types only by pointer or reference;
// a caller that reads a hit needs the full definition itself.
class GameObject;
struct RaycastHit;
}  // namespace engine

namespace Talvik::Shared {

// Every ground question: one physics cast against the hole's collision layers. Downward
// casts start at (x, 2000, z) whatever the query's y; the directional ones start at the
// point itself. Positions, directions or radii that are NaN or infinite find nothing and
// log a warning, so they never reach the physics engine.
class TerrainUtil {
 public:
  static constexpr float RaycastOffset = 2000.0f;
  // Reaches 50 units below y 0 from the offset: 2000 - 2050 = -50. Ground lower than that is
  // missed by the ray queries that use this limit but not cut off for the unbounded ones.
  static constexpr float RaycastMaxDistance = 2050.0f;
  // Returned both for a missed cast and for a hit whose object lacks the tag, so a caller cannot
  // tell the two apart.
  static constexpr std::int32_t NoTriangle = INT32_MIN;

  static TerrainType SampleTerrainType(const engine::Vector3& position);
  // On failure hit is cleared and terrainType is Unknown; the two-argument form below leaves hit
  // as the cast left it.
  static bool SampleTerrainType(const engine::Vector3& position, engine::RaycastHit& hit, TerrainType& terrainType);
  static bool SampleTerrainType(const engine::Vector3& position, engine::RaycastHit& hit);
  static std::int32_t SampleTerrainTriangleIndex(const engine::Vector3& position, std::string_view tag);

  static bool SamplePhysicsTerrain(const engine::Vector3& position, engine::RaycastHit& hit);
  static bool SamplePhysicsTerrain(const engine::Vector3& position, const engine::Vector3& direction,
                                   engine::RaycastHit& hit);
  static bool SphereSamplePhysicsTerrain(const engine::Vector3& position, float radius, engine::RaycastHit& hit);

  static bool SampleTerrain(const engine::Vector3& position, engine::LayerMask layerMask, engine::RaycastHit& hit);
  static bool SampleTerrain(const engine::Vector3& position, const engine::Vector3& direction,
                            engine::RaycastHit& hit);
  static bool SampleTerrain(const engine::Vector3& position, engine::GameObject*& sceneObject);
  static bool SampleTerrain(const engine::Vector3& position, engine::Vector3& point);
  static bool SpherecastTerrain(const engine::Vector3& position, float radius, engine::LayerMask layerMask,
                                engine::RaycastHit& hit);

  static bool SampleTerrainAndWater(const engine::Vector3& position, engine::RaycastHit& hit);
  static bool SampleTerrainTypeAndWater(const engine::Vector3& position, engine::RaycastHit& hit);
  static bool SampleLayerMaskWithRadius(const engine::Vector3& position, float radius, std::int32_t layerMask,
                                        engine::RaycastHit& hit);

  static float SampleTerrainHeight(const engine::Vector3& position, float defaultValue);
  static float SampleTerrainHeight(const engine::Vector3& position, std::int32_t layerMask, float defaultValue);
  static float SampleTerrainAndWaterHeight(const engine::Vector3& position, float defaultValue);
  // Takes the default silently when both of its casts miss, unlike the ray versions above, which
  // log a warning.
  static float SampleTerrainAndWaterHeightWithRadius(const engine::Vector3& position, float radius,
                                                     float defaultValue);
  static float SampleTerrainTypeAndWaterHeight(const engine::Vector3& position, float defaultValue);
  static std::optional<engine::Vector2> SampleTerrainUV(const engine::Vector3& position, bool logWarning);

  static bool IsPositionOverIsland(const engine::Vector3& position);
  static bool CheckRockOrFoliage(const engine::Vector3& position);
  static bool CheckWaterHazard(const engine::Vector3& position);

  static bool GetSurfaceNormal(const engine::Vector3& position, engine::Vector3& normal);
  // Signed slope along a heading in degrees (0 faces +z, 90 faces +x): positive uphill.
  static bool CalculateTerrainAngle(const engine::Vector3& position, float direction, float& angle);

  static bool GetMatchingTerrainType(int layer, std::string_view tag, TerrainType& terrainType);
};

}  // namespace Talvik::Shared
