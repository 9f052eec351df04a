#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "src/modes/training/PostShotPlayerInfo.h"
#include "src/shared/ui/UIAnimatedPanelBehavior.h"

namespace Talvik::GameModes::GolfSim {

// One player's pin over where their ball lies on screen.
class PostShotMultiplayerPinPanel final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.GolfSim.PostShotMultiplayerPinPanel")
 public:
  // Where a point behind the camera puts the pin: far off every screen.
  static constexpr engine::Vector3 OffScreenPosition{-10000, -10000, -10000};

  // Scene data.
  PostShotPlayerInfo _playerInfo;
  engine::Ref<engine::RectTransform> _rectTransform;

  bool ShouldTrack = false;
  engine::Ref<engine::Camera> CurrentCamera;

  void ConfigurePlayerInfo(const std::string& playerInitials, const std::shared_ptr<engine::Sprite>& profileSprite,
                           engine::Vector3 playerPosition, engine::RectTransform* safeZonePanel);
  void PlacePin();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::RectTransform> _safeZonePanel;
  engine::Vector3 _cachedPlayerPosition;
  engine::EventToken _displayToken;
};

// The pins of all players; the list owns them from AddPin to ClearPins.
class PostShotMultiplayerPinPanels final : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.GameModes.GolfSim.PostShotMultiplayerPinPanels")
 public:
  // Scene data.
  engine::PrefabRef _pinPanelTemplate;
  engine::Ref<engine::RectTransform> _pinPanelContainer;
  engine::Ref<engine::RectTransform> _safeZonePanel;

  void SetShouldTrack(bool track);
  void AddPin(const std::string& playerInitials, const std::shared_ptr<engine::Sprite>& profileSprite,
              engine::Vector3 playerPosition);
  void ClearPins();
  const std::vector<engine::Ref<PostShotMultiplayerPinPanel>>& Pins() const { return _pinPanels; }

 private:
  std::vector<engine::Ref<PostShotMultiplayerPinPanel>> _pinPanels;
};

}  // namespace Talvik::GameModes::GolfSim
