/*
 * Keeps one of three option panels active to suit the display and turns panel button events into
 * responder calls and group events. Showing, hiding and visibility go to the active panel alone,
 * while the responder, deactivation and layout settings go to all three. SetResponder or a display
 * update makes the first choice of panel; before that ActivePanel is null and the forwarding
 * methods do nothing. Button handlers are attached while the group is enabled, but the display
 * subscription lasts from Awake to OnDestroy, so the choice stays current while the group is
 * disabled.
 */
#include "src/modes/hud/PostHitOptionsScreenGroup.h"

#include "engine/core/Log.h"
#include "src/shared/display/DisplayManager.h"

namespace Talvik::GameModes::Hud {

using Shared::DisplayConfig;

// Entries are null for panels not set in the scene, so each loop over this array has to allow for
// null.
std::array<BasePostHitOptionsPanel*, 3> PostHitOptionsScreenGroup::Panels() const {
  return {_postHitOptionsPanelMainDisplay.get(), _postHitOptionsPanelCompactPortraitDisplay.get(),
          _postHitOptionsPanelK73DualDisplay.get()};
}

bool PostHitOptionsScreenGroup::Activated() const {
  const BasePostHitOptionsPanel* active = ActivePanel();
  return active && active->Activated();
}

bool PostHitOptionsScreenGroup::IsVisible() const {
  const BasePostHitOptionsPanel* active = ActivePanel();
  return active && !active->IsHidden();
}

void PostHitOptionsScreenGroup::Awake() {
  _displayToken = Shared::DisplayManager::OnDisplayConfigUpdated().Add(
      this, [this](const DisplayConfig& config) { OnDisplayConfigUpdated(config); });
}

void PostHitOptionsScreenGroup::OnDestroy() {
  Shared::DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken);
  OnPostHitOptionsPaused.Remove(_pauseToken);
}

void PostHitOptionsScreenGroup::OnEnable() {
  for (BasePostHitOptionsPanel* panel : Panels()) RegisterPostHitPanelCallbacks(panel);
}

void PostHitOptionsScreenGroup::OnDisable() {
  for (BasePostHitOptionsPanel* panel : Panels()) DeregisterPostHitPanelCallbacks(panel);
}

// Pausing stops progress on all three panels through this handler, whoever raises the event.
void PostHitOptionsScreenGroup::Start() {
  _pauseToken = OnPostHitOptionsPaused.Add(this, [this] { OnPostHitOptionsPauseTracking(); });
}

// The launch monitor layout needs both a K73 primary and a second display: a K73 on its own fails
// the first test, is not Compact either, and gets the main layout. Missing primary properties also
// lead to the main layout. The result is null if the chosen panel is not set, with no fallback to
// another.
BasePostHitOptionsPanel* PostHitOptionsScreenGroup::ChoosePanel(const DisplayConfig& config) const {
  const auto& primary = config.PrimaryDisplayProperties;
  if (config.HasSecondaryDisplay && primary && primary->DisplayType == Shared::DisplayType::K73)
    return _postHitOptionsPanelK73DualDisplay.get();
  if (primary && primary->DisplayType == Shared::DisplayType::Compact && primary->ViewOrientation == Shared::Orientation::Portrait)
    return _postHitOptionsPanelCompactPortraitDisplay.get();
  return _postHitOptionsPanelMainDisplay.get();
}

// With no active panel nothing is shown and onEnd is not run; HidePanel and ShowThenHidePanel
// behave alike.
void PostHitOptionsScreenGroup::ShowPanel(float time, Callback onEnd) {
  if (BasePostHitOptionsPanel* active = ActivePanel()) active->ShowPanel(time, std::move(onEnd));
}

void PostHitOptionsScreenGroup::HidePanel(float time, Callback onEnd) {
  if (BasePostHitOptionsPanel* active = ActivePanel()) active->HidePanel(time, std::move(onEnd));
}

void PostHitOptionsScreenGroup::ShowThenHidePanel(float time, float duration, Callback onEnd) {
  if (BasePostHitOptionsPanel* active = ActivePanel()) active->ShowThenHidePanel(time, duration, std::move(onEnd));
}

void PostHitOptionsScreenGroup::SetResponder(IPostHitOptionsDelegate* responder) {
  // No display update may have arrived yet, so the panel is chosen here from the current set-up,
  // or from a default one if none is known.
  if (!ActivePanel()) {
    Shared::DisplayManager* manager = Shared::DisplayManager::Instance();
    const DisplayConfig config = manager && manager->CurrentDisplayConfig() ? *manager->CurrentDisplayConfig() : DisplayConfig();
    _activePostHitOptionsPanel = ChoosePanel(config);
  }
  // Inactive panels get the responder too, so a later change of display finds it already in place.
  for (BasePostHitOptionsPanel* panel : Panels())
    if (panel) panel->SetDelegate(responder);
}

void PostHitOptionsScreenGroup::ConfigurePostHitOptionsForDisplay(const DisplayConfig& config) {
  // Must be read before the assignment below, or previous and chosen would be the same and the
  // handover would never happen.
  BasePostHitOptionsPanel* previous = ActivePanel();
  BasePostHitOptionsPanel* chosen = ChoosePanel(config);
  _activePostHitOptionsPanel = chosen;
  if (!chosen) return;
  chosen->StopProgressTracking();
  // Options that were up move to the new layout; if the old panel was not activated, or the choice
  // is unchanged, activation is left alone.
  if (previous && previous != chosen && previous->Activated()) {
    previous->Deactivate(false);
    chosen->Activate(false, false, 3);
  }
}

void PostHitOptionsScreenGroup::OnDisplayConfigUpdated(const DisplayConfig& config) {
  // Stops the old panel while it is still the active one; the next call may replace it, which is
  // why ActivePanel is asked again afterwards.
  if (BasePostHitOptionsPanel* active = ActivePanel()) active->StopProgressTracking();
  ConfigurePostHitOptionsForDisplay(config);
  if (BasePostHitOptionsPanel* active = ActivePanel()) {
    active->ReformatLayout();
    active->DisplayConfigUpdated(config);
  }
}

// Only the launch monitor layout follows showMinimapButton; the other two get false even when it
// is true.
void PostHitOptionsScreenGroup::ConfigureLastHitOptionsLayout(bool showMinimapButton) {
  if (auto* p = _postHitOptionsPanelMainDisplay.get()) p->ConfigureLastHitOptions(false);
  if (auto* p = _postHitOptionsPanelCompactPortraitDisplay.get()) p->ConfigureLastHitOptions(false);
  if (auto* p = _postHitOptionsPanelK73DualDisplay.get()) p->ConfigureLastHitOptions(showMinimapButton);
}

void PostHitOptionsScreenGroup::ConfigurePostHitOptionsLayout() {
  if (auto* p = _postHitOptionsPanelMainDisplay.get()) p->ConfigurePostHitOptions(false);
  if (auto* p = _postHitOptionsPanelCompactPortraitDisplay.get()) p->ConfigurePostHitOptions(false);
  if (auto* p = _postHitOptionsPanelK73DualDisplay.get()) p->ConfigurePostHitOptions(true);
}

// Subclasses override this to do the activation; the base ignores its arguments, which is why they
// are unnamed.
void PostHitOptionsScreenGroup::Activate(bool, bool, float, UIShotOptionsType) {
  engine::Log::Info("Base PostHitOptionsScreenGroup Activate called - Doing Nothing");
}

void PostHitOptionsScreenGroup::Deactivate(bool resetOptionsType) {
  // Tested before the loop, because it depends on the active panel still being activated.
  if (resetOptionsType && Activated() && _previousOptionsType == UIShotOptionsType::LastShotOptions)
    _previousOptionsType = UIShotOptionsType::PostHitOptions;
  for (BasePostHitOptionsPanel* panel : Panels())
    if (panel) panel->Deactivate(true);
}

void PostHitOptionsScreenGroup::PausePostHitOptions(bool showPostHitOptions) {
  // Acts on the active panel directly; the event raised below then stops tracking on the others,
  // and is raised even when no panel is active.
  if (BasePostHitOptionsPanel* active = ActivePanel()) {
    active->SetPostHitOptionsVisible(showPostHitOptions, true);
    active->StopProgressTracking();
  }
  OnPostHitOptionsPaused.Raise();
}

void PostHitOptionsScreenGroup::ResumePostHitOptions() {
  if (BasePostHitOptionsPanel* active = ActivePanel()) active->SetPostHitOptionsVisible(true, true);
  OnPostHitOptionsResumed.Raise();
}

void PostHitOptionsScreenGroup::OnPostHitOptionsPauseTracking() {
  for (BasePostHitOptionsPanel* panel : Panels())
    if (panel) panel->StopProgressTracking();
}

void PostHitOptionsScreenGroup::RegisterPostHitPanelCallbacks(BasePostHitOptionsPanel* panel) {
  if (!panel) return;
  // A panel already held is skipped, so registering twice does not make one press fire twice.
  for (PanelTokens& slot : _registered)
    if (slot.panel == panel) return;
  for (PanelTokens& slot : _registered) {
    if (slot.panel) continue;
    slot.panel = panel;
    // The order is fixed: DeregisterPostHitPanelCallbacks removes tokens 0 to 5 by position, so a
    // change here must be matched there.
    slot.tokens = {panel->OnContinueSelected.Add(this, [this] { OnContinue(); }),
                   panel->OnMetricsSelected.Add(this, [this] { OnMetrics(); }),
                   panel->OnReplaySelected.Add(this, [this] { OnReplay(); }),
                   panel->OnMiniMapSelected.Add(this, [this] { OnClose(); }),
                   panel->OnTrackerHalfwayComplete.Add(this, [this] { OnTrackerHalfwayComplete.Raise(); }),
                   panel->OnExitSelected.Add(this, [this] { OnClose(); })};
    return;
  }
}

void PostHitOptionsScreenGroup::DeregisterPostHitPanelCallbacks(BasePostHitOptionsPanel* panel) {
  for (PanelTokens& slot : _registered) {
    // The null test matters because a free slot also holds a null panel and would otherwise match.
    if (!panel || slot.panel != panel) continue;
    panel->OnContinueSelected.Remove(slot.tokens[0]);
    panel->OnMetricsSelected.Remove(slot.tokens[1]);
    panel->OnReplaySelected.Remove(slot.tokens[2]);
    panel->OnMiniMapSelected.Remove(slot.tokens[3]);
    panel->OnTrackerHalfwayComplete.Remove(slot.tokens[4]);
    panel->OnExitSelected.Remove(slot.tokens[5]);
    // Empties the slot so that the next OnEnable can register the panel again.
    slot = PanelTokens();
  }
}

void PostHitOptionsScreenGroup::OnContinue() {
  BasePostHitOptionsPanel* active = ActivePanel();
  IPostHitOptionsDelegate* responder = active ? active->Delegate() : nullptr;
  if (!responder) return;
  // The responder may answer after this group is gone, so the lambda holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<PostHitOptionsScreenGroup> self(this);
  responder->OnContinueSelected([self](bool timedOut) {
    if (PostHitOptionsScreenGroup* group = self.get()) group->NotifyPostHitOptionsDismissed(timedOut);
  });
}

void PostHitOptionsScreenGroup::OnMetrics() {
  // Passing true keeps the options visible while their progress is stopped.
  PausePostHitOptions(true);
  BasePostHitOptionsPanel* active = ActivePanel();
  if (IPostHitOptionsDelegate* responder = active ? active->Delegate() : nullptr) responder->OnMetricsSelected();
}

void PostHitOptionsScreenGroup::OnReplay() {
  // Deactivating does not clear the active panel reference, so the responder can still be reached
  // below; false leaves _previousOptionsType as it was.
  Deactivate(false);
  BasePostHitOptionsPanel* active = ActivePanel();
  if (IPostHitOptionsDelegate* responder = active ? active->Delegate() : nullptr) responder->OnReplaySelected();
}

// Serves both the minimap and the exit button; false tells listeners that the player, not a
// timeout, dismissed the options.
void PostHitOptionsScreenGroup::OnClose() {
  OnPostHitOptionsDismissed.Raise(false);
  OnPostHitOptionsClosed.Raise();
}

}  // namespace Talvik::GameModes::Hud
