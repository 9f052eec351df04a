/*
 * Declares the base for panels that offer choices after a shot. An owner subscribes to the events
 * or sets a delegate, calls Activate when the shot is over and Deactivate when the choice is done.
 * Derived panels can adapt the virtual configuration calls, while visibility, timeout and button
 * handling are shared here.
 */
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "src/modes/hud/IPostHitOptionsDelegate.h"
#include "src/shared/display/DisplayConfig.h"
#include "src/shared/ui/AnimatedPanel.h"
#include "src/shared/ui/UIAnimatedPanelBehavior.h"
#include "src/shared/ui/UIColorModeResponder.h"

namespace Talvik::GameModes::Hud {

// The choices after a shot (replay, metrics, continue, mini map, exit), or retitled the
// last-shot options. The continue button carries a ring that fills over a timeout and presses
// continue when full. A panel moved by another animator never shows or hides itself.
class BasePostHitOptionsPanel : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.GameModes.Hud.BasePostHitOptionsPanel")
 public:
  // Scene data.
  engine::Ref<engine::LayoutGroup> _highestLayoutGroup;
  engine::Ref<engine::GameObject> _continueButton;
  engine::Ref<engine::GameObject> _minimapButton;  // only in the launch monitor's layout
  engine::Ref<engine::Image> _continueButtonProgressIndicatorImage;
  // Supplies the progress for the ring; without it the timeout never runs and continue needs a
  // press.
  engine::Ref<Shared::ProgressTracker> _progressTracker;
  std::vector<engine::Ref<Shared::AbstractUIColorModeResponder>> _colorModeResponders;
  bool _attachedToExistingAnimator = false;
  engine::Ref<engine::GameObject> _closeOptionsButton;
  engine::Ref<engine::GameObject> _postHitOptionsTitleObject;
  engine::Ref<engine::Text> _postHitOptionsTitleText;

  // ClearButtonActions empties the first four; the last two have to be unsubscribed by whoever
  // added to them.
  engine::Event<> OnReplaySelected, OnMetricsSelected, OnContinueSelected, OnMiniMapSelected, OnTrackerHalfwayComplete,
      OnExitSelected;

  bool Activated() const { return _activated; }
  bool IsHidden() const;
  IPostHitOptionsDelegate* Delegate() const { return _delegate.get(); }
  void SetDelegate(IPostHitOptionsDelegate* responder) { _delegate = responder; }

  // Overriding one overload hides the base class's others of that name, which is why the using
  // lines below bring some of them back.
  void ShowPanel(float animationTime, Callback onEnd) override;
  void ShowPanel(Callback onEnd) override;
  void HidePanel(float animationTime, Callback onEnd) override;
  void HidePanel(Callback onEnd) override;
  void ShowThenHidePanel(float animationTime, float duration, Callback onEnd) override;
  using UIAnimatedPanelBehavior::HidePanel;
  using UIAnimatedPanelBehavior::ShowThenHidePanel;

  // The timeout matters only when startTracker is true.
  virtual void Activate(bool animate, bool startTracker, float timeout);
  virtual void ClearButtonActions();
  virtual void ConfigureLastHitOptions(bool showMinimapButton);
  // Does nothing here; a derived panel that has a title can override it.
  virtual void ConfigurePostHitOptions(bool showTitle) { (void)showTitle; }

  void Deactivate(bool animate);
  void SetPostHitOptionsVisible(bool visible, bool animate);
  void StartProgressTracking(float duration);
  void StopProgressTracking();
  void UpdateProgressIndicator(float progress);
  void ReformatLayout();
  void UseOverrideColors(bool useOverride);
  void DisplayConfigUpdated(const Shared::DisplayConfig& config);

  // Button handlers, bound in the scene.
  void OnReplayButtonSelected();
  void OnMetricsButtonSelected();
  void OnContinueButtonSelected();
  void OnMiniMapButtonSelected();
  void OnExitButtonSelected();

 protected:
  void Start() override;

 private:
  engine::Routine RefreshLayout();
  void ForceResponders(Shared::UIColorModeResponseMode mode);

  // Replay, metrics and mini map presses are ignored while this is false; continue and exit work
  // regardless.
  bool _activated = false;
  // Cleared by StartProgressTracking and set at the first progress of one half or more.
  bool _onTrackerHalfwayCompleteCalled = false;
  engine::Ref<IPostHitOptionsDelegate> _delegate;
};

}  // namespace Talvik::GameModes::Hud
