/*
 * Shows and hides the splash screens around hole loading, and sorts presses on a UI element into
 * short and long clicks. The manager passes each request to its screens, which turn it into a
 * timed panel animation and can move their canvas to a second display. A process-wide first-hole
 * flag decides whether the opening splash takes part, and the first hide clears it. The click
 * recogniser is independent: pointer events set its state and Update watches for a long press.
 */
#include "src/shared/ui/SplashScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Touches.h"
#include "engine/ui/Canvas.h"
#include "src/shared/display/DisplayManager.h"

namespace Talvik::Features::UI {

using Shared::DisplayConfig;
using Shared::DisplayManager;

void SplashScreen::Awake() {
  if (auto* manager = DisplayManager::Instance(); manager && manager->CurrentDisplayConfig())
    RouteToDisplay(*manager->CurrentDisplayConfig());
}

void SplashScreen::OnEnable() {
  // The base call keeps the colour-mode and language subscriptions working.
  UIAnimatedPanelBehavior::OnEnable();
  _displayToken = DisplayManager::OnDisplayConfigUpdated().Add(this, [this](const DisplayConfig& c) { RouteToDisplay(c); });
}

void SplashScreen::OnDisable() {
  UIAnimatedPanelBehavior::OnDisable();
  DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken);
}

void SplashScreen::RouteToDisplay(const DisplayConfig& config) {
  // Returning here leaves the canvas on whatever display it already targets.
  if (!_externalDisplay || config.MirrorMode) return;
  if (auto* canvas = GetComponent<engine::Canvas>()) canvas->targetDisplay = 1;
}

void SplashScreen::SetVisible(bool visible, bool fade, Callback onEnd) {
  if (_externalDisplay) {
    auto* manager = DisplayManager::Instance();
    if (manager && manager->CurrentDisplayConfig() && manager->CurrentDisplayConfig()->HasSecondaryDisplay)
      if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
  }
  if (visible)
    ShowPanel(fade ? _showTransitionDuration : 0, std::move(onEnd));
  else
    HidePanel(fade ? _hideTransitionDuration : 0, Callback());
}

float SplashScreenManager::ShowTransitionDuration() const {
  SplashScreen* first = _splashScreens.empty() ? nullptr : _splashScreens.front().get();
  return first ? first->ShowTransitionDuration() : 0.0f;
}

void SplashScreenManager::ShowSplashScreen(bool fade, SplashScreen::Callback onEnd) {
  bool first = true;
  for (const auto& ref : _splashScreens) {
    // Only the front entry receives onEnd, so several screens do not each report the end.
    // ShowTransitionDuration reads the same entry.
    if (SplashScreen* s = ref.get()) s->SetVisible(true, fade, first ? onEnd : SplashScreen::Callback());
    first = false;
  }
  // After the first hole this hides the opening splash at once.
  if (SplashScreen* opening = _openingHoleSplashScreen.get()) opening->SetVisible(_firstHole, false);
}

void SplashScreenManager::HideSplashScreen(bool fade) {
  // On the first hole these screens vanish without a fade, and only the opening splash fades out.
  for (const auto& ref : _splashScreens)
    if (SplashScreen* s = ref.get()) s->SetVisible(false, fade && !_firstHole);
  if (SplashScreen* opening = _openingHoleSplashScreen.get()) opening->SetVisible(false, fade);
  // Cleared last, because the loop above still reads it.
  _firstHole = false;
}

void ButtonClickRecognizer::OnPointerDown(const engine::PointerEventData& e) {
  _isPointerDown = true;
  _pointerDownTime = engine::Time::time();
  _pointerDownPosition = e.position;
  _longClickTriggered = false;
  _movedTooFar = false;
}

void ButtonClickRecognizer::Update() {
  // Once a press has become a long click or moved too far, it stays settled until the next pointer
  // down.
  if (!_isPointerDown || _longClickTriggered || _movedTooFar) return;
  if (engine::Touches::touchCount() > 0 &&
      engine::Vector2::Distance(engine::Touches::GetTouch(0).position, _pointerDownPosition) > MoveThreshold) {
    _movedTooFar = true;
    _isPointerDown = false;
    return;
  }
  // Fires while the pointer is still held, after a full second, not on release.
  if (engine::Time::time() - _pointerDownTime >= LongClickThreshold) {
    _longClickTriggered = true;
    if (OnLongClick.HasListeners()) OnLongClick.Raise();
    _isPointerDown = false;
  }
}

void ButtonClickRecognizer::OnPointerUp(const engine::PointerEventData& e) {
  // A release exactly at the threshold still counts: from (100, 100) to (106, 108) is a distance
  // of 10.
  if (_isPointerDown && !_longClickTriggered &&
      engine::Vector2::Distance(e.position, _pointerDownPosition) <= MoveThreshold && OnShortClick.HasListeners())
    OnShortClick.Raise();
  _isPointerDown = false;
}

// Leaving the element ends the press; coming back does not resume it.
void ButtonClickRecognizer::OnPointerExit(const engine::PointerEventData&) { _isPointerDown = false; }

}  // namespace Talvik::Features::UI
