/*
 * Runs the post-shot options from activation to the player's choice or the timeout. Activate shows
 * the panel and may start the tracker, whose progress callback fills the ring, announces the
 * halfway point and at the end takes the same path as a press on continue. Button handlers turn
 * presses into events for subscribers. Two flags steer this: one gates some of the buttons, the
 * other limits the halfway event to one per tracking run.
 */
#include "src/modes/hud/BasePostHitOptionsPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/host/Strings.h"
#include "src/shared/ui/AdjustUIForSafeZone.h"

namespace Talvik::GameModes::Hud {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

bool HasSecondaryDisplay() {
  Shared::DisplayManager* manager = Shared::DisplayManager::Instance();
  return manager && manager->CurrentDisplayConfig() && manager->CurrentDisplayConfig()->HasSecondaryDisplay;
}

}  // namespace

void BasePostHitOptionsPanel::Start() {
  // Only a layout that has a mini map button on a setup with a second display is forced dark;
  // others keep the responders' own mode.
  if (_minimapButton && HasSecondaryDisplay()) ForceResponders(Shared::UIColorModeResponseMode::ForceDark);
}

bool BasePostHitOptionsPanel::IsHidden() const {
  // Without an animator the panel counts as hidden, so a request to hide it ends early in
  // SetPostHitOptionsVisible.
  const Shared::AnimatedPanel* animator = _animator.get();
  return !animator || animator->IsHidden;
}

void BasePostHitOptionsPanel::ShowPanel(float animationTime, Callback onEnd) {
  // For an attached panel the whole call is dropped, onEnd included, so a caller must not wait for
  // that callback. The other show and hide overrides follow the same rule.
  if (!_attachedToExistingAnimator) UIAnimatedPanelBehavior::ShowPanel(animationTime, std::move(onEnd));
}
void BasePostHitOptionsPanel::ShowPanel(Callback onEnd) {
  if (!_attachedToExistingAnimator) UIAnimatedPanelBehavior::ShowPanel(std::move(onEnd));
}
void BasePostHitOptionsPanel::HidePanel(float animationTime, Callback onEnd) {
  if (!_attachedToExistingAnimator) UIAnimatedPanelBehavior::HidePanel(animationTime, std::move(onEnd));
}
void BasePostHitOptionsPanel::HidePanel(Callback onEnd) {
  if (!_attachedToExistingAnimator) UIAnimatedPanelBehavior::HidePanel(std::move(onEnd));
}
void BasePostHitOptionsPanel::ShowThenHidePanel(float animationTime, float duration, Callback onEnd) {
  if (!_attachedToExistingAnimator) UIAnimatedPanelBehavior::ShowThenHidePanel(animationTime, duration, std::move(onEnd));
}

void BasePostHitOptionsPanel::Activate(bool animate, bool startTracker, float timeout) {
  // A second activation only logs; it still goes on and can restart the tracking.
  if (_activated) engine::Log::Warning("Post-hit options already activated. Missing a deactivate.");
  _activated = true;
  if (!_attachedToExistingAnimator) SetPostHitOptionsVisible(true, animate);
  if (startTracker) StartProgressTracking(timeout);
  ReformatLayout();
}

void BasePostHitOptionsPanel::Deactivate(bool animate) {
  _activated = false;
  StopProgressTracking();
  if (!_attachedToExistingAnimator) SetPostHitOptionsVisible(false, animate);
}

void BasePostHitOptionsPanel::SetPostHitOptionsVisible(bool visible, bool animate) {
  // Goes on only when the state has to change: showing needs a hidden panel, hiding a shown one.
  // With visible true and IsHidden() false, the two differ and nothing is animated again.
  if (_attachedToExistingAnimator || IsHidden() != visible) return;
  const float time = animate ? DefaultAnimationLength() : 0;
  if (visible)
    UIAnimatedPanelBehavior::ShowPanel(time, Callback());
  else
    UIAnimatedPanelBehavior::HidePanel(time, Callback());
}

void BasePostHitOptionsPanel::StartProgressTracking(float duration) {
  if (engine::Image* ring = _continueButtonProgressIndicatorImage.get()) {
    ring->gameObject()->SetActive(true);
    ring->SetFillAmount(0);
  }
  // Reset before the tracker starts, so that each run can announce its own halfway point.
  _onTrackerHalfwayCompleteCalled = false;
  if (Shared::ProgressTracker* tracker = _progressTracker.get())
    tracker->StartTracking(duration, [this](float progress) { UpdateProgressIndicator(progress); });
}

void BasePostHitOptionsPanel::StopProgressTracking() {
  if (engine::Image* ring = _continueButtonProgressIndicatorImage.get()) ring->gameObject()->SetActive(false);
  if (Shared::ProgressTracker* tracker = _progressTracker.get()) tracker->StopTracking();
}

void BasePostHitOptionsPanel::UpdateProgressIndicator(float progress) {
  if (engine::Image* ring = _continueButtonProgressIndicatorImage.get()) ring->SetFillAmount(progress);
  // Progress may step past one half without hitting it. With 0.48, 0.52 and 0.56 the event is
  // raised at 0.52 alone.
  if (progress >= 0.5f && !_onTrackerHalfwayCompleteCalled) {
    _onTrackerHalfwayCompleteCalled = true;
    OnTrackerHalfwayComplete.Raise();
  }
  // Checked last, so a jump from 0.4 straight to 1 still raises the halfway event before
  // continuing.
  if (progress >= 1) OnContinueButtonSelected();
}

void BasePostHitOptionsPanel::ReformatLayout() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(RefreshLayout());
}

engine::Routine BasePostHitOptionsPanel::RefreshLayout() {
  engine::LayoutGroup* group = _highestLayoutGroup.get();
  if (!group) co_return;
  group->SetEnabled(false);
  co_await engine::WaitForEndOfFrame();
  // The reference is read again because the group may have gone during the wait; switching the
  // group off and on makes it lay out its children anew.
  if (engine::LayoutGroup* again = _highestLayoutGroup.get()) again->SetEnabled(true);
}

void BasePostHitOptionsPanel::ForceResponders(Shared::UIColorModeResponseMode mode) {
  for (const auto& responder : _colorModeResponders)
    if (Shared::AbstractUIColorModeResponder* r = responder.get()) r->SetResponseMode(mode);
}

void BasePostHitOptionsPanel::UseOverrideColors(bool useOverride) {
  for (const auto& responder : _colorModeResponders)
    if (Shared::AbstractUIColorModeResponder* r = responder.get()) r->SetUseOverrideColor(useOverride);
}

// The exit and halfway events keep their subscribers.
void BasePostHitOptionsPanel::ClearButtonActions() {
  OnReplaySelected.Clear();
  OnMetricsSelected.Clear();
  OnContinueSelected.Clear();
  OnMiniMapSelected.Clear();
}

void BasePostHitOptionsPanel::ConfigureLastHitOptions(bool showMinimapButton) {
  SetActive(_continueButton, false);
  SetActive(_postHitOptionsTitleObject, true);
  if (engine::Text* title = _postHitOptionsTitleText.get()) title->SetText(Shared::Strings::Localized("lbl_last_shot_options"));
  SetActive(_closeOptionsButton, true);
  // With a second display exactly one of the mini map and continue buttons is switched on.
  // Otherwise continue stays hidden and the mini map button is left as it was.
  if (_minimapButton && HasSecondaryDisplay()) {
    SetActive(_minimapButton, showMinimapButton);
    SetActive(_continueButton, !showMinimapButton);
    ForceResponders(showMinimapButton ? Shared::UIColorModeResponseMode::ForceDark : Shared::UIColorModeResponseMode::ForceLight);
  }
  // Comes after the buttons and title are switched, so the rebuild measures the final set.
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void BasePostHitOptionsPanel::DisplayConfigUpdated(const Shared::DisplayConfig& config) {
  Shared::AdjustUIForSafeZone* adjuster = SafeZoneAdjusterPanel();
  if (!adjuster) return;
  adjuster->DisplayConfigUpdatedExternal(config);
  if (gameObject()->activeInHierarchy()) StartCoroutine(adjuster->WaitToAdjustSafeZone());
}

void BasePostHitOptionsPanel::OnReplayButtonSelected() {
  if (!_activated) return;
  // Stopped before the event, so that the timeout cannot press continue while the replay is being
  // handled.
  StopProgressTracking();
  OnReplaySelected.Raise();
}

void BasePostHitOptionsPanel::OnMetricsButtonSelected() {
  if (!_activated) return;
  StopProgressTracking();
  OnMetricsSelected.Raise();
}

void BasePostHitOptionsPanel::OnContinueButtonSelected() {
  // Hiding and stopping come before the event, so a subscriber that activates the panel again does
  // not have its work undone here.
  SetPostHitOptionsVisible(false, true);
  StopProgressTracking();
  OnContinueSelected.Raise();
}

void BasePostHitOptionsPanel::OnMiniMapButtonSelected() {
  if (!_activated) return;
  SetPostHitOptionsVisible(false, true);
  OnMiniMapSelected.Raise();
}

void BasePostHitOptionsPanel::OnExitButtonSelected() {
  SetPostHitOptionsVisible(false, true);
  OnExitSelected.Raise();
}

}  // namespace Talvik::GameModes::Hud
