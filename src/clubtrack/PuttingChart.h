#pragma once

#include <optional>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "src/clubtrack/ClubTrackChart.h"
#include "src/clubtrack/ClubTrackRecords.h"
#include "src/clubtrack/ITalvik3DChart.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace Talvik::GameModes::ClubTrack {

// Putts needed from three distance tiers as a 3 x 3 grid of percentages on an overlay, shown
// after an animated background has played in on focus; losing focus plays it back out.
class PuttingChart : public ClubTrackChart, public ITalvik3DChart {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.PuttingChart")
 public:
  enum class DistanceTier { SHORT = 0, MEDIUM = 1, LONG = 2 };
  TALVIK_NESTED_ENUM_NAMES(DistanceTier, SHORT, MEDIUM, LONG)
  enum class NumPutt { ONE = 0, TWO = 1, TWO_PLUS = 2 };
  TALVIK_NESTED_ENUM_NAMES(NumPutt, ONE, TWO, TWO_PLUS)
  static constexpr float BackgroundDelay = 0.8f;

  bool IsFocused() const override { return _isFocused; }
  void SetIsFocused(bool focused) override { _isFocused = focused; }
  void Initialize(const std::string& json) override;
  void UpdateTranslations(const std::string& json);
  void MockInitialize();
  const std::optional<ClubTrackingPuttingData>& PuttingData() const { return _puttingData; }
  bool isInitialized() const { return _isInitialized; }
  const engine::MessageTable* Messages() const override;

  // Scene data: grid cells [tier][putts] and labels.
  engine::Ref<engine::Text> _grid[3][3];
  engine::Ref<engine::Text> _shortText, _mediumText, _longText, _onePuttText, _twoPuttsText, _threePuttsText;
  engine::Ref<engine::GameObject> _puttsOverlay, _animatedBall, _ballTarget, _animatedBackground;
  engine::Ref<engine::Animator> _anim;
  std::string _mockData;

  void Update() override;

 protected:
  void StartStep() override;

 private:
  void UpdatePuttsStats(const std::string& json);
  engine::Routine PlayBackgroundTransition();
  engine::Routine TogglePuttsOverlay();
  void ReverseBackgroundTransition();
  void HideBall();
  void SetOverlayShown(bool shown);

  bool _isFocused = false;
  bool _isInitialized = false;
  std::optional<ClubTrackingPuttingData> _puttingData;
  engine::Coroutine _puttsOverlayEnumerator, _backgroundTransitionEnumerator;
};

}  // namespace Talvik::GameModes::ClubTrack
