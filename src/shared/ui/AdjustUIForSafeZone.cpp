/*
 * Fits the safe-zone panel to the primary display's insets. Enabling, starting, a display change
 * or an owner's call starts a coroutine that waits for two frame ends and then runs Adjust. Adjust
 * finds which display the panel is on, works out the pixels per canvas unit, reads the insets,
 * writes them as panel offsets and raises OnSafeZoneUpdated. It relies on the scaler and responder
 * that Awake looked up.
 */
#include "src/shared/ui/AdjustUIForSafeZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/ui/CanvasDisplayConfigResponder.h"
#include "src/shared/ui/PlatformLayout.h"

namespace Talvik::Shared {

void AdjustUIForSafeZone::Awake() {
  _canvasDisplayConfigResponder = GetComponentInParent<CanvasDisplayConfigResponder>();
  _canvasScaler = GetComponentInParent<engine::CanvasScaler>();
}

void AdjustUIForSafeZone::OnEnable() {
  if (!_updateSafeZoneManually)
    _token = DisplayManager::OnDisplayConfigUpdated().Add(this, [this](const DisplayConfig&) {
      StartCoroutine(WaitToAdjustSafeZone());
    });
  StopAllCoroutines();
  StartCoroutine(WaitToAdjustSafeZone());
}

void AdjustUIForSafeZone::Start() {
  if (auto* box = _safeZoneBoundsImage.get()) box->gameObject()->SetActive(_showSafeZoneBox);
  // Drops a wait that OnEnable may have begun, so the two do not each run Adjust.
  StopAllCoroutines();
  StartCoroutine(WaitToAdjustSafeZone());
}

void AdjustUIForSafeZone::OnDisable() {
  // The same test as in OnEnable: the flag must keep its value while the component is enabled, so
  // that adding and removing stay paired.
  if (!_updateSafeZoneManually) DisplayManager::OnDisplayConfigUpdated().Remove(_token);
}

void AdjustUIForSafeZone::DisplayConfigUpdatedExternal(const DisplayConfig&) {
  if (!_updateSafeZoneManually) {
    engine::Log::Error(
        "Attempting to manually update safe zone for a panel that is already subscribed to OnDisplayConfigUpdated. Make "
        "sure _updateSafeZoneManually is checked.");
    return;
  }
  // OnEnable starts an adjustment whenever the object comes back on, which makes up for a request
  // refused here.
  if (!gameObject()->activeInHierarchy()) {
    engine::Log::Warning("Attempting to trigger safe zone adjustments but the gameObject is turned off");
    return;
  }
  StartCoroutine(WaitToAdjustSafeZone());
}

engine::Routine AdjustUIForSafeZone::WaitToAdjustSafeZone() {
  // Layouts settle by the end of the frame after the request.
  co_await engine::WaitForEndOfFrame();
  co_await engine::WaitForEndOfFrame();
  Adjust();
}

float AdjustUIForSafeZone::ResolutionRatio(const engine::CanvasScaler& scaler, float w, float h) {
  // A linear blend of the axis ratios (with the reference axes swapped in portrait) is not the
  // scale the canvas gets: in portrait the panel would stop short of the inset or overshoot it.
  if (scaler.uiScaleMode == engine::CanvasScaler::ScaleMode::ConstantPixelSize) return scaler.scaleFactor;
  // 0 marks a size that gives no scale, and Adjust then leaves the offsets alone. The negated
  // tests also catch NaN.
  if (!(w > 0) || !(h > 0)) return 0;
  return engine::CanvasScaler::ScaleFor(engine::Vector2(w, h), scaler.referenceResolution, scaler.matchWidthOrHeight);
}

void AdjustUIForSafeZone::Adjust() {
  if (auto* rect = GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  DisplayManager* manager = DisplayManager::Instance();
  if (!manager) return;
  int count = DisplayManager::DisplayCount();
  CanvasDisplayConfigResponder* responder = _canvasDisplayConfigResponder.get();
  // HideForDualDisplay content is shown only while one display is in use, so it counts as primary
  // whatever the display count.
  _onPrimaryDisplay = !responder || count == 1 ||
                      responder->DisplayOption() == CanvasDisplayConfigResponder::DisplayShowOption::HideForDualDisplay;
  _displayProperties = manager->GetDisplayProperties(_onPrimaryDisplay ? 0 : 1);
  for (ScaleUIForPlatform* scaler : gameObject()->GetComponentsInChildren<ScaleUIForPlatform>(true))
    if (scaler->gameObject()->activeInHierarchy()) scaler->AdjustScaleForPlatform();
  engine::Canvas::ForceUpdateCanvases();
  // Without display properties or a scaler the ratio keeps its last value, which is 1 at first.
  if (_displayProperties && _canvasScaler) {
    _referenceToActualResolutionRatio =
        ResolutionRatio(*_canvasScaler, static_cast<float>(_displayProperties->RenderingWidth),
                        static_cast<float>(_displayProperties->RenderingHeight));
  }
  if (count < 2 || _onPrimaryDisplay) {
    _safeZoneInsets = manager->GetPrimaryDisplayInsets();
    if (_showSafeZoneBox && _safeZoneBoundsImage) {
      _safeZoneBoundsImage->SetColor(_safeZoneInsets.IsNative ? engine::Color(1, 0, 0, 0.5f)
                                                               : engine::Color(1, 235.0f / 255, 4.0f / 255, 0.5f));
      _safeZoneBoundsImage->gameObject()->SetActive(true);
    }
  } else {
    _safeZoneInsets = Insets();
  }
  // A panel on the second display has its getters refreshed by now, but its offsets stay as they
  // are and no event is raised.
  if (!_onPrimaryDisplay) return;
  float ratio = _referenceToActualResolutionRatio;
  // A display reporting no size gives no ratio; keep the offsets rather than dividing by it.
  if (!(ratio > 0)) return;
  if (auto* panel = _safeZonePanelTransform.get()) {
    // Pixels divided by pixels per unit give canvas units: at ratio 1.5 a left inset of 120
    // becomes 80. The maximum offsets are negated to pull the top and right edges inward, so a top
    // inset of 60 becomes -40.
    panel->SetOffsetMin(engine::Vector2(_safeZoneInsets.Left / ratio, _safeZoneInsets.Bottom / ratio));
    panel->SetOffsetMax(engine::Vector2(-_safeZoneInsets.Right / ratio, -_safeZoneInsets.Top / ratio));
  }
  OnSafeZoneUpdated.Raise();
}

}  // namespace Talvik::Shared
