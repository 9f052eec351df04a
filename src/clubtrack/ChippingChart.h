#pragma once

#include <optional>
#include <string>

#include "src/clubtrack/ClubTrackRecords.h"
#include "src/clubtrack/ITalvik3DChart.h"
#include "src/clubtrack/RadialShotChart.h"

namespace engine {
class TextMesh;
}

namespace Talvik::GameModes::ClubTrack {

// Chips that finished on the green, in feet on a radial scale with a fixed edge, and the
// green-hit percentages by closeness.
class ChippingChart : public RadialShotChart, public ITalvik3DChart {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.ChippingChart")
 public:
  bool IsFocused() const override { return _isFocused; }
  void SetIsFocused(bool focused) override { _isFocused = focused; }
  void Initialize(const std::string& json) override;
  void MockInitialize() { Initialize(_mockData); }
  const std::optional<ClubTrackingChippingData>& ChippingData() const { return _chippingData; }

  // The chart radius of a chip `meters` from the hole.
  float RadiusOf(float meters) const;

  // Scene data.
  engine::Ref<engine::TextMesh> _hitGreenText, _middleOfGreenText, _longOfGreenText;
  std::string _mockData;

 private:
  engine::Routine AddDataPoints(std::string json);
  std::optional<ClubTrackingChippingData> _chippingData;
};

}  // namespace Talvik::GameModes::ClubTrack
