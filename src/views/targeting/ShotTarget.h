#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Features::Targeting {

class TargetDistancePanels;

// The ground marker of the aim: no mesh of its own but the global shader values the terrain
// draws its rings from. Its size grows with the distance from the player; it eases between a
// resting look and an aiming look while the user drags. Its transform follows the target (the
// distance panel and the targeting camera follow the transform).
class ShotTarget final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Targeting.ShotTarget")
 public:
  static constexpr float ShotTargetAnimationDuration = 10;  // a rate per second
  static constexpr float ShotTargetSizeInner = 0.2f;

  // Scene data.
  engine::Ref<ShotTargeterModel> _model;
  engine::Ref<TargetDistancePanels> _targetDistancePanels;
  engine::Ref<engine::RectTransform> _distancePanelTransform;
  engine::Vector2 _distanceMinMax{9, 230};
  engine::Vector2 _scaleAtDistMinMax{1, 7};
  engine::Vector2 _uiScaleAtDistMinMax{1, 7};

  bool ShotTargetingEnabled() const { return _isShotTargetEnabled; }
  void SetShotTargetingEnabled(bool enabled);
  static void SetShotTargetSize(float sizeFactor, float distanceFactor);
  void SetTargetPosition(const engine::Vector3& position, const engine::Vector3& playerPosition);
  void SetIsActivelyTargeting(bool active);

  float DistanceScaleFactor() const { return _distanceScaleFactor; }
  float UIDistanceScaleFactor() const { return _uiDistanceScaleFactor; }
  float AnimationSizeFactor() const { return _animationSizeFactor; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool PlayerMovementActive() const;
  void OnPlayerMovementStateChanged(bool active);

  float _animationTargetFactor = 1;
  float _animationSizeFactor = 0;
  float _distanceScaleFactor = 1;
  float _uiDistanceScaleFactor = 1;
  bool _isShotTargetEnabled = false;
  bool _isAnimating = false;
  engine::EventToken _resetToken, _targetToken, _targetingToken, _movementToken;
};

}  // namespace Talvik::Features::Targeting
