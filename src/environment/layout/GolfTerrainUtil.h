/*
 * Declares stateless checks and searches on world positions; the searches that return bool also
 * write a position, which on failure is zero for drops and nearest positions but the input itself
 * for movement validation.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/core/LayerMask.h"
#include "engine/math/Vector3.h"

namespace Talvik::GameModes {

// The golf rules that need the loaded hole's geometry: out of bounds, tree-area hazards,
// drops and the nearest playable positions.
class GolfTerrainUtil {
 public:
  // The sphere searches start this far above the position and run for RaycastMaxDistance, so with
  // 2000 and 2050 a sphere's centre gets to 50 below the position.
  static constexpr float RaycastOffset = 2000.0f;
  static constexpr float RaycastMaxDistance = 2050.0f;
  static constexpr float HAZARD_DROP_SAMPLE_DISTANCE = 1.0f;
  // Larger than the step of 1 between probes, so neighbouring spheres overlap and leave no gap
  // along the walk.
  static constexpr float HAZARD_DROP_SMALL_SPHERECAST_RADIUS = 2.5f;
  // Serves both as the first radius and as the growth per attempt.
  static constexpr float PLAYABLE_AREA_SPHERECAST_RADIUS_INCREMENT = 1.0f;
  static constexpr std::array<std::string_view, 2> UnplayableMeshNames = {"Terrain_Cliff", "Terrain_Beach"};

  static bool CheckOutOfBounds(const engine::Vector3& worldPosition);
  static bool CheckTreeAreaHazard(const engine::Vector3& worldPosition);
  static bool CheckIsValidGreen(const engine::Vector3& position);
  static bool CheckIsValidFairway(const engine::Vector3& position);
  static bool FindHazardDropPosition(const engine::Vector3& startPosition, const engine::Vector3& stopPosition,
                                     engine::Vector3& dropPosition, float desiredDistFromWater);
  static engine::Vector3 FindNearestOnLandPosition(const engine::Vector3& position, float sphereCastRadiusIncrement);
  static bool TryGetNearestPosition(const engine::Vector3& worldPosition, engine::LayerMask layerMask,
                                    engine::Vector3& resultPosition);
  static bool TryGetNearestPlayableArea(const engine::Vector3& position, engine::Vector3& validPosition);
  static bool TryGetNearestInBoundsPosition(const engine::Vector3& worldPosition, engine::Vector3& inBoundsPosition);
  static bool TryValidatePlayerMovement(const engine::Vector3& worldPosition, engine::Vector3& validPosition);
};

}  // namespace Talvik::GameModes
