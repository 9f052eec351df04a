/*
 * Sets up the aim for a hole shot and picks its default target. GetDefaultTargetPosition first
 * searches inward from the wanted distance under strict landing tests, then outward from the
 * player with a looser one, and falls back to the pin in the end. Both searches ask the hole map
 * for its active dogleg line on each call and cope with there being none.
 */
#include "src/modes/training/ShotTargeterExtensions.h"

#include "engine/physics/Physics.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/shared/util/Distance.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::GameModes::Training {

using Features::Targeting::IShotTargeter;
using Shared::Distance;
using Shared::TerrainUtil;

namespace {

Features::HoleMap::DoglegLine* ActiveLine() {
  Features::HoleMap::IHoleMap* holeMap = Features::HoleMap::HoleMapProvider::Instance();
  Features::HoleMap::DoglegLines* lines = holeMap ? holeMap->DoglegLines() : nullptr;
  return lines ? lines->ActiveDoglegLine() : nullptr;
}

bool OnFairwayOrGreen(const engine::Vector3& position) {
  const Shared::TerrainType type = TerrainUtil::SampleTerrainType(position);
  return type == Shared::TerrainType::Green || type == Shared::TerrainType::Fairway;
}

bool ClearOfTrees(const engine::Vector3& from, const engine::Vector3& to) {
  engine::Vector3 direction = to - from;
  // A direction of no length cannot be normalized, so a target on top of the player counts as
  // clear.
  if (direction.magnitude() < 1e-5f) return true;
  engine::RaycastHit hit;
  return !engine::Physics::SphereCast(from, 1.0f, direction.normalized(), hit, Distance::HorizontalDistance(from, to),
                                      static_cast<int>(Shared::Layers::Get().TreeAreaExtrudedLayerMask));
}

}  // namespace

void ShotTargeterExtensions::Stage(IShotTargeter& targeter, const engine::Vector3& playerPos, const engine::Vector3& pinPos,
                                   const engine::Vector3& targetPos, Features::Targeting::ShotTargeterMode mode) {
  // The targeter takes the target before the pin, the reverse of this method's parameters; all are
  // Vector3, so a mix-up would still compile.
  targeter.SetModelPositionsAndMode(playerPos, targetPos, pinPos, mode);
}

void ShotTargeterExtensions::Activate(IShotTargeter& targeter) {
  targeter.SetShouldAdjustDistancePanelsForPinPosition(true);
  targeter.SetTargetingEnabled(true);
  targeter.SetDistancePanelsEnabled(true);
  targeter.SetIsTouchEnabled(true);
}

void ShotTargeterExtensions::Deactivate(IShotTargeter& targeter) {
  targeter.SetShouldAdjustDistancePanelsForPinPosition(false);
  targeter.SetTargetingEnabled(false);
  targeter.SetDistancePanelsEnabled(false);
  targeter.SetIsTouchEnabled(false);
}

engine::Vector3 ShotTargeterExtensions::GetDefaultTargetPosition(const engine::Vector3& playerPosition,
                                                                 const engine::Vector3& pinPosition, float targetDistance) {
  engine::Vector3 target;
  if (GetDefaultTargetPositionBackward(playerPosition, pinPosition, targetDistance, target)) return target;
  return GetDefaultTargetPositionForward(playerPosition, pinPosition);
}

bool ShotTargeterExtensions::GetDefaultTargetPositionBackward(const engine::Vector3& playerPosition,
                                                              const engine::Vector3& pinPosition, float targetDistance,
                                                              engine::Vector3& targetPosition) {
  // Gives the output a value even when the loop never runs, as with a targetDistance of 50 or
  // less. After a false return it holds the pin or the last rejected point, which
  // GetDefaultTargetPosition ignores.
  targetPosition = pinPosition;
  Features::HoleMap::DoglegLine* line = ActiveLine();
  const float pinDistance = Distance::HorizontalDistance(playerPosition, pinPosition);
  // From 75 the tries are at 75, 65 and 55; 45 is past the limit.
  for (; targetDistance > CheckDoglegLineLimit; targetDistance -= CheckDoglegLineDistance) {
    engine::Vector3 point;
    const bool found = line && line->FindIntersection(playerPosition, targetDistance, point);
    // With the pin at 120 m, a line point 150 m away is replaced by the pin, which then has to
    // pass the same tests.
    targetPosition = !found || pinDistance < Distance::HorizontalDistance(playerPosition, point) ? pinPosition : point;
    if (ClearOfTrees(playerPosition, targetPosition) && !TerrainUtil::CheckWaterHazard(targetPosition) &&
        !TerrainUtil::CheckRockOrFoliage(targetPosition) && OnFairwayOrGreen(targetPosition))
      return true;
  }
  return false;
}

engine::Vector3 ShotTargeterExtensions::GetDefaultTargetPositionForward(const engine::Vector3& playerPosition,
                                                                        const engine::Vector3& pinPosition) {
  const float d = Distance::HorizontalDistance(playerPosition, pinPosition);
  // The negated comparison also sends a NaN distance to the pin.
  if (!(d > CheckDoglegLineDistance)) return pinPosition;
  Features::HoleMap::DoglegLine* line = ActiveLine();
  for (float s = CheckDoglegLineDistance; line && s < d; s += CheckDoglegLineDistance) {
    engine::Vector3 point;
    if (!line->FindIntersection(playerPosition, s, point)) continue;
    if (Distance::HorizontalDistance(playerPosition, point) > d) return pinPosition;
    // Terrain type is the only test here; trees are not checked. With the pin 35 m away, the tries
    // are at 10, 20 and 30 m.
    if (OnFairwayOrGreen(point)) return point;
  }
  return pinPosition;
}

}  // namespace Talvik::GameModes::Training
