#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/modes/training/PostShotPlayerInfo.h"
#include "src/shared/ui/UIAnimatedPanelBehavior.h"

namespace Talvik::GameModes {

// After a shot: the distance just hit on a label that follows the ball on screen, and the
// distance left to the flag, at a screen corner while the flag is in view, else stacked on the
// ball's label with an arrow that points toward the flag.
class PostShotDistancesPanel final : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.GameModes.PostShotDistancesPanel")
 public:
  // Scene data.
  float _cornerOffset = 50;
  PostShotPlayerInfo _playerInfo;
  engine::Ref<engine::Text> _distanceHitText, _distanceHitUnitText;
  engine::Ref<engine::Text> _distanceToFlagText, _distanceToFlagUnitText;
  engine::Ref<engine::RectTransform> _canvasRectTransform;
  engine::Ref<engine::RectTransform> _distanceHitPanel, _distanceToFlagPanel, _directionIndicatorPanel;
  engine::Ref<engine::RectTransform> _safeZonePanel;

  void ConfigurePlayerInfo(const std::string& playerInitials, const std::shared_ptr<engine::Sprite>& profileSprite) {
    _playerInfo.Configure(playerInitials, profileSprite);
  }
  void ConfigureDistancesAndStartTracking(float distanceHit, engine::Vector3 ballPosition, engine::Vector3 flagPosition,
                                          bool isPutting);
  // The labels stay where they are.
  void StopTracking() { _isTracking = false; }
  bool IsTracking() const { return _isTracking; }

  // One placement of the labels by the main camera. A safe zone without size or a camera
  // without screen gives no placement: the labels keep the last one.
  void UpdatePositions();
  void UpdateDistanceTexts();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool _isTracking = false;
  bool _isPutting = false;
  float _cachedDistanceHit = 0;
  engine::Vector3 _cachedBallPosition;
  engine::Vector3 _cachedFlagPosition;
  engine::EventToken _distanceUnitToken, _puttingUnitToken;
};

}  // namespace Talvik::GameModes
