#pragma once

#include <array>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/display/DisplayConfig.h"
#include "src/shared/ui/UILineRenderer.h"
#include "src/shared/ui/UIAnimatedPanelBehavior.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Features::Targeting {

// The small panel above the target on screen: the distance and elevation change to the target
// (in putting mode the distance from the target to the pin and its side of the pin). When the
// pin is near it slides sideways so that it does not hide the flag.
class TargetDistancePanels final : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.Features.Targeting.TargetDistancePanels")
 public:
  static constexpr const char* LineName = "ShotTargetLine";
  static constexpr float LineWidth = 2;

  // Scene data.
  engine::Ref<ShotTargeterModel> _model;
  float flagUnobstructionPlayerRadius = 50;
  float flagUnobstructionFlagRadius = 5;
  float flagUnobstructionSmoothStepBoundary = 1;
  float flagUnobstructionAnimationStep = 0.005f;
  float _flagTargeterMargin = 0.01f;
  float _activeTargeterHeight = 0.06f;
  float _inactiveTargeterHeight = 0.04f;
  bool _showDistanceUnitLabels = true;
  engine::Ref<engine::Text> _playerTargetDistanceText, _playerTargetDistanceUnitText, _playerTargetElevationText,
      _playerTargetElevationUnitText, _targetPinLeftRightText;
  engine::Ref<engine::Image> _playerTargetElevationImage;
  std::shared_ptr<engine::Sprite> _elevationUpIcon, _elevationDownIcon;
  engine::Ref<engine::GameObject> _distanceUnitSpacer, _middleSpacer, _elevationUnitSpacer;
  engine::Ref<engine::Transform> _shotTargetTransform;
  engine::Ref<engine::RectTransform> _distancePanel;
  engine::Ref<engine::RectTransform> _distancePanelRect;
  engine::Ref<engine::Image> _distancePanelBackground;

  bool ShouldAdjustForPinPosition() const { return _shouldAdjustForPinPosition; }
  void SetShouldAdjustForPinPosition(bool value) { _shouldAdjustForPinPosition = value; }
  void SetIsActivelyTargeting(bool active);
  void SetPanAnimationProgress(float progress) { _panAnimationProgress = progress; }
  void UpdateUIDistances();
  void ConfigureDistanceUnitsLabels();
  void UpdateUITextColors();
  void OnColorModeChanged(const Shared::ValueChangedEventArgs<Shared::UIColorMode>& change) override;

  // The placement step, for the per-frame update and tests: goal and target in viewport
  // fractions.
  void SetDistancePanelGoalPosition(engine::Vector2 goal, engine::Vector2 target, bool sliding);
  void UpdatePanelPosition();
  void ApplyDisplayConfig(const Shared::DisplayConfig& config);
  const engine::Vector2& CurrentDistancePanelPosition() const { return _currentDistancePanelPosition; }
  const std::array<engine::Vector2, 2>& LinePoints() const { return _linePoints; }
  // The screen-space line from the target to the panel, beside the panel on its canvas.
  Shared::UILineRenderer* Line() const { return _vectorLine.get(); }
  const engine::Vector2& ScreenDimensions() const { return _screenDimensions; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool _shouldAdjustForPinPosition = false;
  void SetLineActive(bool active);

  std::array<engine::Vector2, 2> _linePoints{};
  engine::Ref<Shared::UILineRenderer> _vectorLine;
  bool _isActivelyTargeting = false;
  float _panAnimationProgress = 0;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Vector2 _screenDimensions;
  engine::Vector2 _currentDistancePanelPosition;
  float _flagUnobstructionDebounceMargin = 1;
  engine::EventToken _distanceUnitToken, _puttingUnitToken, _elevationUnitToken, _displayToken, _valuesToken;
};

}  // namespace Talvik::Features::Targeting
