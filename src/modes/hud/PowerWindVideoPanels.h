#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "src/modes/hud/DualDisplayPanelGroup.h"
#include "src/shared/display/DisplayConfig.h"
#include "src/shared/settings/ShotPowerPenalty.h"
#include "src/shared/ui/UIAnimatedPanelBehavior.h"
#include "src/views/mapview/MapView.h"

namespace Talvik::GameModes::Hud {

// How much power the ball's lie takes away (rough or bunker); shown only for a penalty.
class PowerPanel final : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.GameModes.Hud.PowerPanel")
 public:
  // Scene data.
  engine::Ref<engine::Text> _penaltyNameText, _penaltyEffectText;
  engine::Ref<engine::Image> _penaltyIconImage;
  std::shared_ptr<engine::Sprite> _roughPenaltySprite, _bunkerPenaltySprite;

  void Configure(Shared::ShotPowerPenalty shotPowerPenalty);
  // The no-penalty words, two on two lines.
  static std::string GetNoPenaltyString();
  void UpdateVisibilityForPenaltyType();
  Shared::ShotPowerPenalty CurrentShotPowerPenalty() const { return _currentShotPowerPenalty; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  Shared::ShotPowerPenalty _currentShotPowerPenalty = Shared::ShotPowerPenalty::None;
  engine::EventToken _terrainPenaltyToken;
};

// The wind speed in the user's unit with an arrow that turns with the camera or the map.
class WindPanel final : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.GameModes.Hud.WindPanel")
 public:
  // Scene data.
  engine::Ref<engine::Image> _windDirectionImage;
  std::shared_ptr<engine::Sprite> _noDirectionVersion, _defaultVersion;
  engine::Ref<Features::MapView::MapView> _optionalMapView;
  engine::Ref<engine::Text> _windSpeedText, _windUnitsText;

  void SetUpWindPanel(engine::Vector3 windVelocity);
  void SetWindSpeed(float speed);
  void SetWindDirection(float direction) { _windDirectionDegrees = direction; }
  float WindSpeed() const { return _windSpeed; }
  float WindDirectionDegrees() const { return _windDirectionDegrees; }
  // The arrow for the camera's or the map's heading.
  void UpdateArrowRotation();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override { UpdateArrowRotation(); }

 private:
  void UpdateTexts();
  void UpdateSprite();

  float _windSpeed = 0;
  float _windDirectionDegrees = 0;
  engine::Ref<engine::Camera> _camera;
  engine::EventToken _windToken, _unitToken;
};

// Done and restart during a replay.
class VideoReplayPanel final : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.GameModes.Hud.VideoReplayPanel")
 public:
  engine::Event<> OnDoneButtonPressed, OnRestartButtonPressed;

  bool IsHidden() const { return !_animator || _animator->IsHidden; }
  // Bound to the buttons in the scene.
  void OnDoneButtonSelected() { OnDoneButtonPressed.Raise(); }
  void OnRestartButtonSelected() { OnRestartButtonPressed.Raise(); }
};

// The replay panel and, on the launch monitor beside an external display, its copy there.
class VideoReplayPanelGroup final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.Hud.VideoReplayPanelGroup")
 public:
  using Callback = Shared::UIAnimatedPanelBehavior::Callback;

  // Scene data.
  engine::Ref<VideoReplayPanel> _videoReplayPanel;
  engine::Ref<VideoReplayPanel> _k73DualVideoReplayPanel;

  PanelPairToken AddRestartButtonPressed(std::function<void()> handler);
  void RemoveRestartButtonPressed(const PanelPairToken& token);
  PanelPairToken AddDoneButtonPressed(std::function<void()> handler);
  void RemoveDoneButtonPressed(const PanelPairToken& token);

  bool IsHidden() const;
  bool ShowsK73Dual() const { return _showK73Dual; }
  void ConfigureUI(const Shared::DisplayConfig& config);
  void ShowPanel(Callback onEnd);
  // With both panels shown, onEnd runs once for each.
  void HidePanel(Callback onEnd);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  PanelPairToken AddToBoth(engine::Event<> VideoReplayPanel::*event, const std::function<void()>& handler);
  void RemoveFromBoth(engine::Event<> VideoReplayPanel::*event, const PanelPairToken& token);

  bool _showK73Dual = false;
  engine::EventToken _displayToken;
};

}  // namespace Talvik::GameModes::Hud
