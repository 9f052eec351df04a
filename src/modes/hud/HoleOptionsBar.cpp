/*
 * Switches the bar's buttons and icons to match the state given by a game mode, and passes presses
 * on as events. Awake and Start set the first state. The putting and tee-box toggles store no
 * flag: the active state of their icons is the state, which the click handlers read, flip and then
 * report. The camera button differs, as its press changes nothing here until the mode answers.
 */
#include "src/modes/hud/HoleOptionsBar.h"

#include "engine/core/Transform.h"
#include "src/shared/display/DisplayManager.h"

namespace Talvik::GameModes {
namespace {

using Shared::UIColorModeResponseMode;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

bool IsActive(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* go = object.get();
  // Looks at the icon's own switch, not its parents', so hiding the bar or the button does not
  // change what a toggle believes its state to be.
  return go && go->activeSelf();
}

void SetMode(const HoleOptionsBar::Responder& responder, UIColorModeResponseMode mode) {
  if (auto* r = responder.get()) r->SetResponseMode(mode);
}

// The object of an icon's responder: the icon itself.
void SetIconActive(const HoleOptionsBar::Responder& responder, bool active) {
  if (auto* r = responder.get()) r->gameObject()->SetActive(active);
}

}  // namespace

void HoleOptionsBar::Awake() {
  UIAnimatedPanelBehavior::Awake();
  SetActive(_cameraButton, _showCameraButton);
  // The putting and last-shot buttons start hidden and appear when a mode asks for them.
  ShowToggleIsPuttingButton(false);
  ShowLastShotOptionsButton(false);
}

void HoleOptionsBar::Start() {
  SetCameraButtonSelected(false);
  const Shared::DisplayManager* displays = Shared::DisplayManager::Instance();
  const bool secondDisplay =
      displays && displays->CurrentDisplayConfig() && displays->CurrentDisplayConfig()->HasSecondaryDisplay;
  // Replaces what Awake set from _showCameraButton: from here the display setup decides.
  SetActive(_cameraButton, !secondDisplay);
  SetActive(_menuButton, ShouldShowMenuButton());
  // Must follow the camera button's switch, because the container's visibility depends on whether
  // that button is active.
  if (auto* lower = _lowerButtonContainer.get()) lower->gameObject()->SetActive(ShouldShowLowerButtonContainer());
  if (auto* upper = _upperButtonContainer.get()) upper->gameObject()->SetActive(ShouldShowUpperButtonContainer());
}

void HoleOptionsBar::OnEnable() {
  UIAnimatedPanelBehavior::OnEnable();
  // The bar keeps its layout on a display change; the subscription only mirrors the panels'.
  _displayToken = Shared::DisplayManager::OnDisplayConfigUpdated().Add(this, [](const Shared::DisplayConfig&) {});
}

void HoleOptionsBar::OnDisable() {
  // The exchange empties the stored token as it is removed, so the same token is not handed over
  // twice.
  Shared::DisplayManager::OnDisplayConfigUpdated().Remove(std::exchange(_displayToken, {}));
  UIAnimatedPanelBehavior::OnDisable();
}

void HoleOptionsBar::OnMenuButtonClicked() { OnMenuButtonPressed.Raise(); }

void HoleOptionsBar::OnCameraButtonClicked() { OnCameraButtonSelectionToggled.Raise(); }

void HoleOptionsBar::OnLastHitOptionsButtonClicked() { OnLastHitOptionsButtonPressed.Raise(); }

void HoleOptionsBar::OnToggleIsPuttingButtonClicked() {
  // The chip icon is active while putting, so its opposite is the new state. The look changes
  // before the event, and subscribers see it already flipped.
  SetTogglePuttingButton(!IsActive(_chipIcon));
  OnToggleIsPuttingButtonPressed.Raise();
}

void HoleOptionsBar::OnMovePlayerInTeeboxClicked() {
  // On the first press the confirm icon is off, so false is passed: the icon appears and the menu
  // hides. The second press finds it on, passes true and restores the normal state.
  SetAdjustPlayerInTeeboxIcon(IsActive(_confirmIcon));
  OnMovePlayerInTeeboxPressed.Raise();
}

void HoleOptionsBar::SetCameraButtonSelected(bool enabled) {
  _cameraButtonSelected = enabled;
  SetActive(_golferIcon, enabled);
  // The golfer and normal icons trade places, so one of them is always the opposite of the other.
  SetIconActive(_cameraButtonIconColorModeResponder, !enabled);
  SetMode(_cameraButtonColorModeResponder, enabled ? UIColorModeResponseMode::ForceLight : UIColorModeResponseMode::Respect);
}

void HoleOptionsBar::SetTogglePuttingButton(bool nowPutting) {
  SetActive(_chipIcon, nowPutting);
  SetIconActive(_toggleIsPuttingButtonIconColorModeResponder, !nowPutting);
  SetMode(_toggleIsPuttingButtonColorModeResponder,
          nowPutting ? UIColorModeResponseMode::ForceLight : UIColorModeResponseMode::Respect);
}

void HoleOptionsBar::SetAdjustPlayerInTeeboxIcon(bool enabled) {
  // The group is faded rather than deactivated. Being invisible does not by itself disable a
  // button, so the map button is switched off separately.
  if (auto* lower = _lowerCanvas.get()) lower->SetAlpha(enabled ? 1.0f : 0.0f);
  if (auto* map = _mapButton.get()) map->interactable = enabled;
  SetActive(_confirmIcon, !enabled);
  SetActive(_menuButton, enabled);
  SetIconActive(_toggleMoveTeePositionIconColorModeResponder, enabled);
  SetMode(_toggleMoveTeePositionColorModeResponder,
          enabled ? UIColorModeResponseMode::Respect : UIColorModeResponseMode::ForceLight);
}

void HoleOptionsBar::ShowLastShotOptionsButton(bool show) { SetActive(_lastHitOptionsButtonMainCanvas, show); }

void HoleOptionsBar::ShowToggleIsPuttingButton(bool show) { SetActive(_toggleIsPuttingButton, show); }

void HoleOptionsBar::ShowToggleMoveTeePositionButton(bool show) { SetActive(_toggleMoveTeePositionButton, show); }

void HoleOptionsBar::SetCameraButtonActive(bool value) {
  if (value)
    ShowPanel(0.0f, Callback());
  else
    HidePanel(0.0f, Callback());
}

void HoleOptionsBar::SetMapButtonLeftPadding(int padding) {
  const Shared::AnimatedPanel* panel = _animator.get();
  engine::RectTransform* lower = _lowerButtonContainer.get();
  // A bar without an animator still moves; a hidden panel or a missing container stops it.
  if ((panel && panel->IsHidden) || !lower) return;
  engine::Vector3 p = lower->position();
  // From x 40 a padding of 20 gives 60, and the same call again gives 80.
  p.x += static_cast<float>(padding);
  p.z = 0.0f;
  lower->SetPosition(p);
}

void HoleOptionsBar::ClearActions() {
  OnMenuButtonPressed.Clear();
  OnCameraButtonSelectionToggled.Clear();
}

bool HoleOptionsBar::ShouldShowLowerButtonContainer() const {
  const engine::GameObject* lastHit = _lastHitOptionsButtonMainCanvas.get();
  const engine::GameObject* camera = _cameraButton.get();
  // Either button is enough. A button that is on but sits under an inactive parent counts as
  // hidden.
  return (lastHit && lastHit->activeInHierarchy()) || (camera && camera->activeInHierarchy());
}

}  // namespace Talvik::GameModes
