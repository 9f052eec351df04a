/*
 * Gives panel components a common set of show and hide calls. The shorter overloads fill in
 * defaults and call the full virtual form, so overriding the full form changes them as well. A
 * subclass that overrides just one overload hides the others of that name unless it adds a using
 * declaration.
 */
#pragma once

#include "src/shared/ui/AnimatedPanel.h"
#include "src/shared/ui/UIBehavior.h"

namespace Talvik::Shared {

class AdjustUIForSafeZone;

// Base of the panel components: one AnimatedPanel with default timings. The forms without a
// time or duration use the defaults and go through the overridable operations.
class UIAnimatedPanelBehavior : public UIBehavior {
  TALVIK_TYPE("Talvik.Shared.UIAnimatedPanelBehavior")
 public:
  using Callback = AnimatedPanel::Callback;

  // Scene data.
  engine::Ref<AnimatedPanel> _animator;
  float _defaultAnimationLength = 0.4f;
  float _defaultDuration = 3.0f;

  float DefaultAnimationLength() const { return _defaultAnimationLength; }
  float DefaultDuration() const { return _defaultDuration; }
  AdjustUIForSafeZone* SafeZoneAdjusterPanel() const { return _safeZoneAdjusterPanel.get(); }

  virtual void ShowPanel(float animationTime, Callback onEnd);
  virtual void ShowPanel(Callback onEnd) { ShowPanel(_defaultAnimationLength, std::move(onEnd)); }
  virtual void HidePanel(float animationTime, Callback onEnd);
  virtual void HidePanel(Callback onEnd) { HidePanel(_defaultAnimationLength, std::move(onEnd)); }
  // Goes straight to the two-argument form, so an override of HidePanel(Callback) is not run.
  virtual void HidePanel() { HidePanel(_defaultAnimationLength, Callback()); }
  virtual void ShowThenHidePanel(float animationTime, float duration, Callback onEnd);
  // The single number is the duration, not the animation time: passing 5 gives a length of 0.4 and
  // a duration of 5 by default.
  virtual void ShowThenHidePanel(float duration, Callback onEnd) {
    ShowThenHidePanel(_defaultAnimationLength, duration, std::move(onEnd));
  }
  virtual void ShowThenHidePanel(Callback onEnd) { ShowThenHidePanel(_defaultAnimationLength, _defaultDuration, std::move(onEnd)); }
  virtual void ShowPanelAnimated() { ShowPanel(_defaultAnimationLength, Callback()); }
  virtual void HidePanelAnimated() { HidePanel(_defaultAnimationLength, Callback()); }
  void StopAllCoroutinesAndHide();
  void RestartShowAndHideCoroutines();

 protected:
  // A subclass that skips this must get _animator from elsewhere, and its SafeZoneAdjusterPanel
  // stays null.
  void Awake() override;
  engine::Ref<AdjustUIForSafeZone> _safeZoneAdjusterPanel;
};

}  // namespace Talvik::Shared
