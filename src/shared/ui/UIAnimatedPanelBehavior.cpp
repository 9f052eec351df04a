/*
 * Passes panel requests on to one AnimatedPanel, which does the animating. Without an animator the
 * requests do nothing, and their onEnd callback is dropped without being called.
 */
#include "src/shared/ui/UIAnimatedPanelBehavior.h"

#include "src/shared/ui/AdjustUIForSafeZone.h"

namespace Talvik::Shared {

void UIAnimatedPanelBehavior::Awake() {
  // A parent's adjuster takes precedence over one among the children.
  AdjustUIForSafeZone* adjuster = GetComponentInParent<AdjustUIForSafeZone>();
  if (!adjuster) adjuster = GetComponentInChildren<AdjustUIForSafeZone>();
  _safeZoneAdjusterPanel = adjuster;
  if (!_animator) _animator = GetComponent<AnimatedPanel>();
}

void UIAnimatedPanelBehavior::ShowPanel(float animationTime, Callback onEnd) {
  if (auto* a = _animator.get()) a->ShowPanel(animationTime, std::move(onEnd));
}

void UIAnimatedPanelBehavior::HidePanel(float animationTime, Callback onEnd) {
  if (auto* a = _animator.get()) a->HidePanel(animationTime, std::move(onEnd));
}

void UIAnimatedPanelBehavior::ShowThenHidePanel(float animationTime, float duration, Callback onEnd) {
  if (auto* a = _animator.get()) a->ShowThenHidePanel(animationTime, duration, std::move(onEnd));
}

void UIAnimatedPanelBehavior::StopAllCoroutinesAndHide() {
  // Waits are stopped before the hide is requested, so the stop cannot affect the new request.
  if (auto* a = _animator.get()) a->StopPendingWaits();
  HidePanel(0, Callback());
}

void UIAnimatedPanelBehavior::RestartShowAndHideCoroutines() {
  if (auto* a = _animator.get()) a->StopPendingWaits();
  // Starts over with the default animation length and duration.
  ShowThenHidePanel(Callback());
}

}  // namespace Talvik::Shared
