#pragma once

#include "src/views/mapview/AutoFrameRule.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::GameModes::TargetRange {

// Frames every listed shot's rest; before the first shot the player, target and pin.
class TargetRangeAutoFrameRule : public Features::MapView::AutoFrameRule {
  TALVIK_TYPE("Talvik.GameModes.TargetRange.TargetRangeAutoFrameRule")
 public:
  std::vector<engine::Vector3> GetFramingPoints(engine::Vector3& idealUp) override;

 protected:
  void Start() override;

 private:
  engine::Ref<Features::Targeting::ShotTargeterModel> _model;
};

}  // namespace Talvik::GameModes::TargetRange
