/*
 * Turns the current hole map and the player's position into the range's aim point. The hole map
 * helper finds the far end of the first dogleg line, and Initialize sets the target half way
 * there, or a fixed distance ahead when there is no such end.
 */
#include "src/modes/distancerange/DistanceRangeTarget.h"

#include "engine/core/GameObject.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/shared/util/TLog.h"

namespace Talvik::GameModes::DistanceRange {

std::optional<engine::Vector3> DistanceRangeHoleMapExtensions::GetDistanceRangeTopPosition(
    const Features::HoleMap::IHoleMap* holeMap) {
  Features::HoleMap::DoglegLines* lines = holeMap ? holeMap->DoglegLines() : nullptr;
  // A null map ends here too, so Item(0) is asked only of a list with a first line.
  if (!lines || lines->Count() == 0) return std::nullopt;
  Features::HoleMap::DoglegLine* first = lines->Item(0);
  engine::Transform* last = first ? first->LastPoint() : nullptr;
  if (!last) return std::nullopt;
  return last->position();
}

void DistanceRangeTarget::Initialize(const engine::Vector3& playerPosition) {
  const std::optional<engine::Vector3> top =
      DistanceRangeHoleMapExtensions::GetDistanceRangeTopPosition(Features::HoleMap::HoleMapProvider::Instance());
  if (!top) {
    Shared::TLog::LogWarning("DistanceRangeTarget: the hole has no dogleg line to place the target by; it stands " +
                             std::to_string(static_cast<int>(FallbackDistance)) + " m ahead of the player.");
    transform()->SetPosition(playerPosition + engine::Vector3(0, 0, FallbackDistance));
    return;
  }
  // The midpoint covers height as well: a player at z 0 and a top at z 300 give z 150.
  transform()->SetPosition((*top + playerPosition) * 0.5f);
}

}  // namespace Talvik::GameModes::DistanceRange
