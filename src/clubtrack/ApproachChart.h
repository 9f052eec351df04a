#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "src/clubtrack/ClubTrackChart.h"
#include "src/clubtrack/ClubTrackRecords.h"
#include "src/clubtrack/ITalvik3DChart.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace Talvik::GameModes::ClubTrack {

// Percentages around a green: how often it was hit (overall or by closeness) and missed
// short, long, left and right.
class ApproachChart : public ClubTrackChart, public ITalvik3DChart, public ITalvikNestedChart {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.ApproachChart")
 public:
  bool IsFocused() const override { return _isFocused; }
  void SetIsFocused(bool focused) override { _isFocused = focused; }
  bool IsDefaultState() const override { return _isDefaultState; }
  void SetIsDefaultState(bool value) override { _isDefaultState = value; }
  void Initialize(const std::string& json) override;
  void MockInitialize() { Initialize(_mockData); }
  const std::optional<ClubTrackingApproachData>& ApproachData() const { return _approachData; }

  // Scene data.
  engine::Ref<engine::GameObject> _hide4NonClubTrack;
  engine::Ref<engine::TextMesh> _hitGreenText, _middleOfGreenText, _longOfGreenText;
  engine::Ref<engine::TextMesh> _missedGreenShortText, _missedGreenLongText, _missedGreenLeftText, _missedGreenRightText;
  std::string _mockData;

 private:
  void UpdateApproachStats(const std::string& json);
  bool _isFocused = false;
  bool _isDefaultState = false;
  std::optional<ClubTrackingApproachData> _approachData;
};

// Sets a chart label, when the scene has it.
void SetLabel(const engine::Ref<engine::TextMesh>& label, const std::string& text);

}  // namespace Talvik::GameModes::ClubTrack
