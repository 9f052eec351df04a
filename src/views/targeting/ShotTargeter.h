#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "src/views/targeting/GreenHitDetector.h"
#include "src/views/targeting/IShotTargeter.h"
#include "src/views/targeting/ShotTarget.h"
#include "src/views/targeting/ShotTargeterModel.h"
#include "src/views/targeting/TargetDistancePanels.h"

namespace Talvik::Features::Targeting {

class ShotTargeterTouchInput;

// The shot targeter the game modes use: stages the aim model for a new shot, switches the
// marker, the distance panel and touch aiming, forwards target updates and owns the switches
// that turn a drag into moving the player (in the tee area only, with the second). Its events
// are raised after the new value is stored.
class ShotTargeter final : public engine::Behaviour, public IShotTargeter {
  TALVIK_TYPE("Talvik.Features.Targeting.ShotTargeter")
 public:
  // Scene data.
  engine::Ref<ShotTargeterModel> _model;
  engine::Ref<ShotTarget> _shotTarget;
  engine::Ref<TargetDistancePanels> _targetDistancePanels;
  engine::Ref<engine::RectTransform> _shotTargetUI;
  engine::Ref<GreenHitDetector> _greenHitDetector;
  engine::Ref<engine::GameObject> _targetLinePanel;

  bool ShouldAdjustDistancePanelsForPinPosition() const override;
  void SetShouldAdjustDistancePanelsForPinPosition(bool value) override;
  bool TargetingEnabled() const override { return _targetingEnabled; }
  void SetTargetingEnabled(bool value) override;
  bool DistancePanelsEnabled() const override { return _distancePanelsEnabled; }
  void SetDistancePanelsEnabled(bool value) override;
  ShotTargeterMode Mode() const override;
  void SetMode(ShotTargeterMode mode) override;
  engine::Vector3 TargetPosition() const override;
  bool IsTouchEnabled() const override;
  void SetIsTouchEnabled(bool value) override;
  void SetModelPositionsAndMode(const engine::Vector3& playerPosition, const engine::Vector3& targetPosition,
                                const engine::Vector3& pinPosition, ShotTargeterMode mode) override;
  engine::Vector3 UpdateTargetPosition(const engine::Vector3& targetPosition) override;
  bool PlayerMovementActive() const override { return _playerMovementActive; }
  void SetPlayerMovementActive(bool value) override;
  bool TeeBoxMovementActive() const override { return _teeBoxMovementActive; }
  void SetTeeBoxMovementActive(bool value) override;
  engine::Event<bool>& OnPlayerMovementStateChanged() override { return _onPlayerMovementStateChanged; }
  engine::Event<bool>& OnTeeBoxMovementStateChanged() override { return _onTeeBoxMovementStateChanged; }
  void SetTeeArea(const TeeBoxMarkers::TeeBoxMarkerPoints& area) override;

  ShotTargeterModel* Model() const { return _model.get(); }
  engine::Vector3 PlayerPosition() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<ShotTargeterTouchInput> _touch;
  bool _targetingEnabled = false;
  bool _distancePanelsEnabled = false;
  bool _playerMovementActive = false;
  bool _teeBoxMovementActive = false;
  engine::Event<bool> _onPlayerMovementStateChanged;
  engine::Event<bool> _onTeeBoxMovementStateChanged;
  engine::EventToken _greenToken;
};

}  // namespace Talvik::Features::Targeting
