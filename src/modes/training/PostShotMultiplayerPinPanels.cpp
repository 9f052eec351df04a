/*
 * Keeps one pin per player at the screen projection of that player's cached world position. AddPin
 * clones the template, configures the clone, which places it once, and lists it; SetShouldTrack
 * then decides whether the listed pins are placed again in each LateUpdate. Each pin caches the
 * main camera when it is configured and looks it up again when the display configuration changes.
 */
#include "src/modes/training/PostShotMultiplayerPinPanels.h"

#include "engine/core/GameObject.h"
#include "src/shared/display/DisplayManager.h"

namespace Talvik::GameModes::GolfSim {

void PostShotMultiplayerPinPanel::OnEnable() {
  _displayToken = Shared::DisplayManager::OnDisplayConfigUpdated().Add(
      this, [this](const Shared::DisplayConfig&) { CurrentCamera = engine::Camera::main(); });
}

void PostShotMultiplayerPinPanel::OnDisable() { Shared::DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken); }

void PostShotMultiplayerPinPanel::ConfigurePlayerInfo(const std::string& playerInitials,
                                                      const std::shared_ptr<engine::Sprite>& profileSprite,
                                                      engine::Vector3 playerPosition,
                                                      engine::RectTransform* safeZonePanel) {
  CurrentCamera = engine::Camera::main();
  _playerInfo.Configure(playerInitials, profileSprite);
  _cachedPlayerPosition = playerPosition;
  _safeZonePanel = safeZonePanel;
  // Placed once here, because LateUpdate leaves the pin alone until ShouldTrack is set.
  PlacePin();
}

void PostShotMultiplayerPinPanel::LateUpdate() {
  if (ShouldTrack) PlacePin();
}

void PostShotMultiplayerPinPanel::PlacePin() {
  engine::Camera* camera = CurrentCamera.get();
  engine::RectTransform* rect = _rectTransform.get();
  // Without a camera or a rect the pin keeps its last position.
  if (!camera || !rect) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(_cachedPlayerPosition);
  // Only a positive z counts as in front of the camera, so z = 0 also goes off screen. The pin is
  // moved away, not deactivated, so LateUpdate can bring it back.
  rect->SetPosition(screen.z > 0 ? screen : OffScreenPosition);
}

// Reaches only the pins listed now; a pin added later starts with ShouldTrack false until the next
// call.
void PostShotMultiplayerPinPanels::SetShouldTrack(bool track) {
  for (const auto& pin : _pinPanels)
    if (PostShotMultiplayerPinPanel* p = pin.get()) p->ShouldTrack = track;
}

void PostShotMultiplayerPinPanels::AddPin(const std::string& playerInitials,
                                          const std::shared_ptr<engine::Sprite>& profileSprite,
                                          engine::Vector3 playerPosition) {
  if (!_pinPanelTemplate) return;
  engine::GameObject* copy = engine::Instantiate(_pinPanelTemplate, _pinPanelContainer.get());
  PostShotMultiplayerPinPanel* pin = copy ? copy->GetComponent<PostShotMultiplayerPinPanel>() : nullptr;
  if (!pin) return;
  pin->ConfigurePlayerInfo(playerInitials, profileSprite, playerPosition, _safeZonePanel.get());
  _pinPanels.emplace_back(pin);
}

void PostShotMultiplayerPinPanels::ClearPins() {
  for (const auto& pin : _pinPanels)
    if (PostShotMultiplayerPinPanel* p = pin.get()) engine::Object::Destroy(p->gameObject());
  // The handles refer to destroyed objects from here on, so none may stay listed.
  _pinPanels.clear();
}

}  // namespace Talvik::GameModes::GolfSim
