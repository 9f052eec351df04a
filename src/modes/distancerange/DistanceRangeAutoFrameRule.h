#pragma once

#include <vector>

#include "src/views/mapview/AutoFrameRule.h"

namespace Talvik::GameModes::DistanceRange {

// Frames where the practice's shots came to rest, or the target and the player before there
// are any, with the direction of play up.
class DistanceRangeAutoFrameRule : public Features::MapView::AutoFrameRule {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangeAutoFrameRule")
 public:
  static engine::Vector3 PlayerPosition();
  static engine::Vector3 TargetPosition();
  static engine::Vector3 IdealUp() { return TargetPosition() - PlayerPosition(); }

  std::vector<engine::Vector3> GetFramingPoints(engine::Vector3& idealUp) override;
};

}  // namespace Talvik::GameModes::DistanceRange
