#pragma once

#include <string>

#include "src/clubtrack/ITalvik3DChart.h"
#include "src/clubtrack/RadialShotChart.h"

namespace Talvik::GameModes::ClubTrack {

// Each approach shot as a hit or miss marker at its angle and remaining distance, the
// farthest shot on the edge.
class ApproachChartWithShots : public RadialShotChart, public ITalvik3DChart {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.ApproachChartWithShots")
 public:
  bool IsFocused() const override { return _isFocused; }
  void SetIsFocused(bool focused) override { _isFocused = focused; }
  void Initialize(const std::string& json) override;

 private:
  engine::Routine AddDataPoints(std::string json);
};

}  // namespace Talvik::GameModes::ClubTrack
