/*
 * Supplies the points the map view should keep in frame and the direction it should show as up.
 * Resting places from the shot list are used when there are any; otherwise the target and the
 * player are framed. While the player or the target is not published, its position counts as the
 * world origin.
 */
#include "src/modes/distancerange/DistanceRangeAutoFrameRule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/modes/distancerange/DistanceRangePlayer.h"
#include "src/modes/distancerange/DistanceRangeTarget.h"
#include "src/modes/training/ShotDataManager.h"

namespace Talvik::GameModes::DistanceRange {

engine::Vector3 DistanceRangeAutoFrameRule::PlayerPosition() {
  DistanceRangePlayer* player = DistanceRangePlayerProvider::Instance();
  return player ? player->transform()->position() : engine::Vector3::zero();
}

engine::Vector3 DistanceRangeAutoFrameRule::TargetPosition() {
  DistanceRangeTarget* target = DistanceRangeTarget::Instance();
  return target ? target->Position() : engine::Vector3::zero();
}

std::vector<engine::Vector3> DistanceRangeAutoFrameRule::GetFramingPoints(engine::Vector3& idealUp) {
  // Not normalized: a player at (0,0,0) and a target at (0,0,150) give (0,0,150).
  idealUp = IdealUp();
  std::vector<engine::Vector3> points;
  if (Training::ShotDataManager* shots = Training::ShotDataManager::Instance())
    for (const Training::TrainingModeShotRef& shot : shots->Shots())
      if (shot) points.push_back(shot->StopPosition());
  // A list holding only null entries ends here too, so the result is never empty.
  if (points.empty()) points = {TargetPosition(), PlayerPosition()};
  return points;
}

}  // namespace Talvik::GameModes::DistanceRange
