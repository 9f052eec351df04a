/*
 * Runs three HUD pieces: the power penalty label, the wind read-out with its arrow, and the video
 * replay panels on one or two displays. Each subscribes to its settings or display event in
 * OnEnable and drops it in OnDisable. The power and wind panels store the last value they were
 * given, so a change of setting or unit can redraw them without the caller. The replay group
 * treats the main panel as the truth about visibility and lets the second panel follow it when the
 * display set-up allows.
 */
#include "src/modes/hud/PowerWindVideoPanels.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/host/Strings.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/settings/GameSettings.h"
#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/Measurement.h"

namespace Talvik::GameModes::Hud {

using Shared::ShotPowerPenalty;

void PowerPanel::Awake() {
  UIAnimatedPanelBehavior::Awake();
  _canvasGroup = GetComponent<engine::CanvasGroup>();
}

void PowerPanel::OnEnable() {
  UIAnimatedPanelBehavior::OnEnable();
  _terrainPenaltyToken = Shared::GameSettings::UseTerrainPenaltyChanged().Add(
      this, [this](const Shared::ValueChangedEventArgs<bool>&) { Configure(_currentShotPowerPenalty); });
}

void PowerPanel::OnDisable() {
  UIAnimatedPanelBehavior::OnDisable();
  Shared::GameSettings::UseTerrainPenaltyChanged().Remove(_terrainPenaltyToken);
}

// The enum's numeric value is itself the percentage shown: a member with value 30 would pass 30 to
// the percentage string after the minus sign. New members must therefore be numbered by their
// reduction.
void PowerPanel::Configure(ShotPowerPenalty shotPowerPenalty) {
  _currentShotPowerPenalty = shotPowerPenalty;
  engine::Text* effect = _penaltyEffectText.get();
  engine::Text* name = _penaltyNameText.get();
  if (effect)
    effect->SetText("-" + Shared::Strings::Localized("lbl_percentage", static_cast<std::int32_t>(shotPowerPenalty)));
  if (name) name->SetText(Shared::Strings::Localized("golfsim_label_power"));
  if (engine::Image* icon = _penaltyIconImage.get()) {
    // No penalty keeps whichever icon was shown last.
    if (shotPowerPenalty == ShotPowerPenalty::BunkerPowerReduction) icon->SetSprite(_bunkerPenaltySprite);
    if (shotPowerPenalty == ShotPowerPenalty::RoughPowerReduction) icon->SetSprite(_roughPenaltySprite);
  }
  // Undoes the hiding below from an earlier call, so the figure returns once the setting is on
  // again.
  if (effect) effect->gameObject()->SetActive(true);
  // A penalty exists but the setting ignores it: the figure goes and the name reads "no penalty".
  // The panel still shows, since visibility depends on the penalty type alone.
  if (shotPowerPenalty != ShotPowerPenalty::None && !Shared::GameSettings::UseTerrainPenalty()) {
    if (effect) effect->gameObject()->SetActive(false);
    if (name) name->SetText(GetNoPenaltyString());
  }
  UpdateVisibilityForPenaltyType();
  // Texts and active objects have just changed, so the layout is rebuilt at once instead of
  // waiting for the next layout pass.
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Keeps at most the first two words, one per line: "No Penalty Applied" is cut at its second space
// and becomes "No" over "Penalty". A text with fewer than two spaces is not cut.
std::string PowerPanel::GetNoPenaltyString() {
  std::string words = Shared::Strings::Localized("lbl_no_penalty");
  const auto first = words.find(' ');
  const auto second = first == std::string::npos ? std::string::npos : words.find(' ', first + 1);
  if (second != std::string::npos) words.resize(second);
  for (char& c : words)
    if (c == ' ') c = '\n';
  return words;
}

void PowerPanel::UpdateVisibilityForPenaltyType() {
  if (_currentShotPowerPenalty != ShotPowerPenalty::None)
    ShowPanel(0, Callback());
  else
    HidePanel(0, Callback());
}

void WindPanel::Awake() {
  UIAnimatedPanelBehavior::Awake();
  // Remembers the scene's arrow before UpdateSprite can replace it, so it can be restored when the
  // wind picks up after a calm.
  if (engine::Image* arrow = _windDirectionImage.get()) _defaultVersion = arrow->spriteAsset();
}

void WindPanel::OnEnable() {
  UIAnimatedPanelBehavior::OnEnable();
  // The event reports only later changes, so the present wind is drawn first.
  SetUpWindPanel(Shared::EnvironmentSettings::WindVelocity());
  _windToken = Shared::EnvironmentSettings::OnWindVelocityChanged().Add(
      this, [this](const engine::Vector3& velocity) { SetUpWindPanel(velocity); });
  _unitToken = Shared::Measurement::SpeedUnitTypeChanged().Add(
      this, [this](const Shared::ValueChangedEventArgs<Shared::SpeedUnitType>&) { UpdateTexts(); });
}

void WindPanel::Start() { _camera = engine::Camera::main(); }

void WindPanel::OnDisable() {
  UIAnimatedPanelBehavior::OnDisable();
  Shared::EnvironmentSettings::OnWindVelocityChanged().Remove(_windToken);
  Shared::Measurement::SpeedUnitTypeChanged().Remove(_unitToken);
}

void WindPanel::SetUpWindPanel(engine::Vector3 windVelocity) {
  _windSpeed = windVelocity.magnitude();
  UpdateTexts();
  UpdateSprite();
  // Degrees from the z axis towards x: wind along +z gives 0, along +x 90 and along -x -90. The
  // result lies between -180 and 180, so it can be negative.
  _windDirectionDegrees = std::fmod(std::atan2(windVelocity.x, windVelocity.z) * 57.29578f, 360.0f);
}

// Changes the speed alone; the arrow keeps the direction from the last SetUpWindPanel.
void WindPanel::SetWindSpeed(float speed) {
  _windSpeed = speed;
  UpdateTexts();
  UpdateSprite();
}

void WindPanel::UpdateTexts() {
  const Shared::SpeedUnitType unit = Shared::Measurement::SpeedUnitType();
  if (engine::Text* t = _windSpeedText.get()) t->SetText(Shared::GolfUnits::SpeedString(_windSpeed, unit));
  if (engine::Text* t = _windUnitsText.get()) t->SetText(Shared::GolfUnits::SpeedUnitString(unit));
}

void WindPanel::UpdateSprite() {
  engine::Image* arrow = _windDirectionImage.get();
  if (!arrow) return;
  // denorm_min is the smallest positive float, so of the speeds a magnitude can give only exactly
  // zero counts as calm.
  const bool calm = _windSpeed < std::numeric_limits<float>::denorm_min();
  arrow->SetSprite(calm ? _noDirectionVersion : _defaultVersion);
}

void WindPanel::UpdateArrowRotation() {
  engine::Image* arrow = _windDirectionImage.get();
  if (!arrow) return;
  float degrees;
  // A map, when set, takes precedence over the camera. Both branches add 45: with the camera's yaw
  // at 90 and wind at 90 the arrow turns to 45, and with an unrotated map to -45. With neither,
  // the arrow keeps its last rotation.
  if (Features::MapView::MapView* map = _optionalMapView.get())
    degrees = map->RotationAngleRads() * 57.29578f + 45 - _windDirectionDegrees;
  else if (engine::Camera* camera = _camera.get())
    degrees = camera->transform()->eulerAngles().y - _windDirectionDegrees + 45;
  else
    return;
  arrow->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
}

// The member pointer lets one helper serve both buttons' events. A missing panel leaves its half
// of the token at its default, and removal must name the same event.
PanelPairToken VideoReplayPanelGroup::AddToBoth(engine::Event<> VideoReplayPanel::*event,
                                                const std::function<void()>& handler) {
  PanelPairToken token;
  if (VideoReplayPanel* main = _videoReplayPanel.get()) token.main = (main->*event).Add(handler);
  if (VideoReplayPanel* dual = _k73DualVideoReplayPanel.get()) token.dual = (dual->*event).Add(handler);
  return token;
}

void VideoReplayPanelGroup::RemoveFromBoth(engine::Event<> VideoReplayPanel::*event, const PanelPairToken& token) {
  if (VideoReplayPanel* main = _videoReplayPanel.get()) (main->*event).Remove(token.main);
  if (VideoReplayPanel* dual = _k73DualVideoReplayPanel.get()) (dual->*event).Remove(token.dual);
}

PanelPairToken VideoReplayPanelGroup::AddRestartButtonPressed(std::function<void()> handler) {
  return AddToBoth(&VideoReplayPanel::OnRestartButtonPressed, handler);
}
void VideoReplayPanelGroup::RemoveRestartButtonPressed(const PanelPairToken& token) {
  RemoveFromBoth(&VideoReplayPanel::OnRestartButtonPressed, token);
}
PanelPairToken VideoReplayPanelGroup::AddDoneButtonPressed(std::function<void()> handler) {
  return AddToBoth(&VideoReplayPanel::OnDoneButtonPressed, handler);
}
void VideoReplayPanelGroup::RemoveDoneButtonPressed(const PanelPairToken& token) {
  RemoveFromBoth(&VideoReplayPanel::OnDoneButtonPressed, token);
}

// Only the main panel decides; a missing one counts as hidden.
bool VideoReplayPanelGroup::IsHidden() const {
  const VideoReplayPanel* main = _videoReplayPanel.get();
  return !main || main->IsHidden();
}

void VideoReplayPanelGroup::OnEnable() {
  Shared::DisplayManager* manager = Shared::DisplayManager::Instance();
  ConfigureUI(manager && manager->CurrentDisplayConfig() ? *manager->CurrentDisplayConfig() : Shared::DisplayConfig());
  _displayToken = Shared::DisplayManager::OnDisplayConfigUpdated().Add(
      this, [this](const Shared::DisplayConfig& config) { ConfigureUI(config); });
}

void VideoReplayPanelGroup::OnDisable() { Shared::DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken); }

void VideoReplayPanelGroup::ConfigureUI(const Shared::DisplayConfig& config) {
  const auto& primary = config.PrimaryDisplayProperties;
  VideoReplayPanel* dual = _k73DualVideoReplayPanel.get();
  if (!(config.HasSecondaryDisplay && primary && primary->DisplayType == Shared::DisplayType::K73)) {
    _showK73Dual = false;
    // Hidden whether or not the main panel is showing, as this display set-up has no place for it.
    if (dual) dual->HidePanel();
    return;
  }
  _showK73Dual = true;
  // If a replay is already up when the second display appears, the dual panel joins it, with an
  // empty callback because no caller is waiting on this show.
  if (dual && !IsHidden()) dual->ShowPanel(Callback());
}

void VideoReplayPanelGroup::ShowPanel(Callback onEnd) {
  VideoReplayPanel* main = _videoReplayPanel.get();
  // A repeated call while the panel is visible returns here without running onEnd.
  if (!main || !main->IsHidden()) return;
  // Passed without std::move because the second panel may need it too.
  main->ShowPanel(onEnd);
  if (VideoReplayPanel* dual = _k73DualVideoReplayPanel.get(); dual && _showK73Dual) dual->ShowPanel(onEnd);
}

void VideoReplayPanelGroup::HidePanel(Callback onEnd) {
  VideoReplayPanel* main = _videoReplayPanel.get();
  if (!main || main->IsHidden()) return;
  main->HidePanel(onEnd);
  // The dual panel is touched only in the two-display set-up; otherwise ConfigureUI has already
  // hidden it.
  if (VideoReplayPanel* dual = _k73DualVideoReplayPanel.get(); dual && _showK73Dual) dual->HidePanel(onEnd);
}

}  // namespace Talvik::GameModes::Hud
