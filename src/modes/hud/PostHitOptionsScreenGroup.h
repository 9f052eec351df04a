#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/modes/hud/BasePostHitOptionsPanel.h"
#include "src/shared/display/DisplayConfig.h"

namespace Talvik::GameModes::Hud {

// Three layouts of the post-hit options (ordinary screen, compact portrait, the launch
// monitor's own display beside an external one), exactly one active for the display set-up;
// their buttons become the group's events and calls on the responder.
class PostHitOptionsScreenGroup : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.Hud.PostHitOptionsScreenGroup")
 public:
  using Callback = BasePostHitOptionsPanel::Callback;

  // Scene data.
  engine::Ref<BasePostHitOptionsPanel> _postHitOptionsPanelMainDisplay;
  engine::Ref<BasePostHitOptionsPanel> _postHitOptionsPanelCompactPortraitDisplay;
  engine::Ref<BasePostHitOptionsPanel> _postHitOptionsPanelK73DualDisplay;

  engine::Event<bool> OnPostHitOptionsDismissed;  // true: timed out
  engine::Event<> OnPostHitOptionsClosed, OnPostHitOptionsPaused, OnPostHitOptionsResumed, OnTrackerHalfwayComplete;

  bool Activated() const;
  bool IsVisible() const;
  BasePostHitOptionsPanel* ActivePanel() const { return _activePostHitOptionsPanel.get(); }

  // The layout for a display set-up (none of them set: none).
  BasePostHitOptionsPanel* ChoosePanel(const Shared::DisplayConfig& config) const;

  void ShowPanel(float time, Callback onEnd);
  void HidePanel(float time, Callback onEnd);
  void ShowThenHidePanel(float time, float duration, Callback onEnd);
  void SetResponder(IPostHitOptionsDelegate* responder);
  void ConfigurePostHitOptionsForDisplay(const Shared::DisplayConfig& config);
  void ConfigureLastHitOptionsLayout(bool showMinimapButton);
  void ConfigurePostHitOptionsLayout();
  virtual void Activate(bool animate, bool startTracker, float timeout, UIShotOptionsType optionsType);
  void Deactivate(bool resetOptionsType);
  virtual void PausePostHitOptions(bool showPostHitOptions);
  void ResumePostHitOptions();
  void NotifyPostHitOptionsDismissed(bool timedOut) { OnPostHitOptionsDismissed.Raise(timedOut); }
  virtual void RegisterPostHitPanelCallbacks(BasePostHitOptionsPanel* panel);
  virtual void DeregisterPostHitPanelCallbacks(BasePostHitOptionsPanel* panel);
  void OnPostHitOptionsPauseTracking();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  UIShotOptionsType _previousOptionsType = UIShotOptionsType::PostHitOptions;

 private:
  struct PanelTokens {
    engine::Ref<BasePostHitOptionsPanel> panel;
    std::array<engine::EventToken, 6> tokens;
  };

  std::array<BasePostHitOptionsPanel*, 3> Panels() const;
  void OnDisplayConfigUpdated(const Shared::DisplayConfig& config);
  void OnContinue();
  void OnMetrics();
  void OnReplay();
  void OnClose();

  engine::Ref<BasePostHitOptionsPanel> _activePostHitOptionsPanel;
  std::array<PanelTokens, 3> _registered;
  engine::EventToken _displayToken, _pauseToken;
};

}  // namespace Talvik::GameModes::Hud
