/*
 * Measures the green with two rays on the line through the player and a point just above the
 * active pin, one from each side. All three results are distances from the player, and the middle
 * one is the distance to the pin itself, not halfway between the edges.
 */
#include "src/modes/training/HoleMapExtensions.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "src/environment/layout/Pins.h"
#include "src/shared/util/Layers.h"

namespace Talvik::GameModes::Training {

using engine::Vector3;

GreenDistances HoleMapExtensions::GetGreenDistancesForPlayer(const Features::HoleMap::IHoleMap& holeMap,
                                                             const Vector3& playerPosition) {
  GreenDistances distances;
  Features::HoleMap::Pins* pins = holeMap.Pins();
  engine::Transform* activePin = pins ? pins->ActivePin() : nullptr;
  if (!activePin) return distances;
  const Vector3 pin = activePin->position();
  // Aiming one unit above the pin's base tilts the line slightly upwards from it.
  const Vector3 aim = pin + Vector3(0.0f, 1.0f, 0.0f);
  const Vector3 dir = Vector3::Normalize(aim - playerPosition);
  const std::int32_t greenArea = Shared::Layers::Get().GreenAreaLayerMask;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(playerPosition, dir, hit, engine::Mathf::Infinity, greenArea))
    distances.FrontDistance = Vector3::Distance(playerPosition, hit.point);
  // The second ray starts 1000 units beyond the pin and runs back towards the player, so its first
  // hit is on the far side of the green.
  if (engine::Physics::Raycast(aim + dir * 1000.0f, -dir, hit, engine::Mathf::Infinity, greenArea))
    distances.BackDistance = Vector3::Distance(playerPosition, hit.point);
  distances.MiddleDistance = Vector3::Distance(playerPosition, pin);
  return distances;
}

}  // namespace Talvik::GameModes::Training
