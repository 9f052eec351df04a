/*
 * Adapts UI elements to the device, the display layout, the reading direction and each other's
 * positions. The scaling and corner-pinning components follow the same pattern: cache what they
 * need in Awake, subscribe to display changes while enabled, and recompute everything from stored
 * values on each event. Scaling starts from the sizes recorded in Awake, never from the current
 * ones. The fading component uses no events; it compares positions every frame and does the
 * overlap work only after something has moved.
 */
#include "src/shared/ui/PlatformLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/display/Platform.h"
#include "src/shared/ui/CanvasDisplayConfigResponder.h"
#include "src/shared/ui/UITraits.h"

using Talvik::Shared::CanvasDisplayConfigResponder;
using Talvik::Shared::DisplayConfig;
using Talvik::Shared::DisplayManager;

// Standard and unknown values give 1, which makes the scaling a restore of the original layout.
float ScaleUIForPlatform::FactorFor(PlatformType type) {
  switch (type) {
    case PlatformType::K73SingleDisplay: return DisplayManager::K73SingleDisplayScalePercentage;
    case PlatformType::K73DualDisplayPrimary: return DisplayManager::K73DualPrimaryScalePercentage;
    case PlatformType::Tablet: return DisplayManager::TabletScalePercentage;
    default: return 1;
  }
}

// Records the unscaled layout that every later adjustment multiplies. Scaling the current values
// instead would compound: a factor of 0.5 applied twice would leave a quarter. References set in
// the scene win over the look-ups, and a missing rect transform is logged but does not stop the
// layout groups from being handled.
void ScaleUIForPlatform::Awake() {
  if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
  if (!_rectTransform) engine::Log::Error("ScaleUIForPlatform script placed on game object without a rect transform.");
  if (!_canvasDisplayConfigResponder) _canvasDisplayConfigResponder = GetComponentInParent<CanvasDisplayConfigResponder>();
  if (!_canvasScaler) _canvasScaler = GetComponentInParent<engine::CanvasScaler>();
  if (auto* p = _parentLayoutGroup.get()) {
    _originalParentLayoutSpacing = p->spacing;
    _originalParentLayoutPadding = p->padding;
  }
  if (auto* s = _selfLayoutGroup.get()) {
    _originalSelfLayoutSpacing = s->spacing;
    _originalSelfLayoutPadding = s->padding;
  }
  if (auto* r = _rectTransform.get()) {
    _originalSizeDelta = r->sizeDelta();
    _originalScale = r->localScale();
  }
}

void ScaleUIForPlatform::OnEnable() {
  // Drops a wait still pending from an earlier enable, so that only one subscription is made.
  StopAllCoroutines();
  StartCoroutine(SubscribeAtEndOfFrame());
}

engine::Routine ScaleUIForPlatform::SubscribeAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  // Removing the old token first keeps a repeated enable from leaving two handlers registered.
  DisplayManager::OnDisplayConfigUpdated().Remove(_token);
  _token = DisplayManager::OnDisplayConfigUpdated().Add(this, [this](const DisplayConfig&) { Apply(); });
  Apply();
}

void ScaleUIForPlatform::OnDisable() { DisplayManager::OnDisplayConfigUpdated().Remove(_token); }

void ScaleUIForPlatform::Apply() {
  _platformType = DeterminePlatformType();
  AdjustScaleForPlatform();
}

// Checks K73 devices first; the tablet test is reached only on other hardware. On K73, two
// displays alone do not make it a dual layout: the canvas scaler, if there is one, must also match
// width and height equally.
ScaleUIForPlatform::PlatformType ScaleUIForPlatform::DeterminePlatformType() const {
  if (Talvik::Shared::Platform::IsK73()) {
    if (DisplayManager::DisplayCount() <= 1) return PlatformType::K73SingleDisplay;
    if (auto* scaler = _canvasScaler.get()) {
      float m = scaler->matchWidthOrHeight;
      // Approximate test for 0.5: the tolerance there is 5e-7, so rounding noise passes but 0.501
      // does not. The negated comparison below also sends NaN to the single-display case.
      float tolerance = std::max(1e-6f * std::max(std::fabs(m), 0.5f), 8 * std::numeric_limits<float>::denorm_min());
      if (!(std::fabs(m - 0.5f) < tolerance)) return PlatformType::K73SingleDisplay;
    }
    auto* responder = _canvasDisplayConfigResponder.get();
    // Without a responder the canvas is treated as the primary one. Any display option other than
    // HideForDualDisplay falls through to Standard and stays unscaled.
    if (!responder || responder->DisplayOption() == CanvasDisplayConfigResponder::DisplayShowOption::HideForDualDisplay)
      return PlatformType::K73DualDisplayPrimary;
    return PlatformType::Standard;
  }
  auto* manager = DisplayManager::Instance();
  return manager && manager->IsPrimaryDisplayOnTablet() ? PlatformType::Tablet : PlatformType::Standard;
}

namespace {
engine::RectOffset Scaled(const engine::RectOffset& o, float f) {
  // Margins are whole numbers: truncated.
  return engine::RectOffset{std::trunc(o.left * f), std::trunc(o.right * f), std::trunc(o.top * f), std::trunc(o.bottom * f)};
}
}  // namespace

// Can be run repeatedly, because each result comes from an original value times the factor. Going
// back to Standard therefore restores the layout.
void ScaleUIForPlatform::AdjustScaleForPlatform() {
  auto* rect = _rectTransform.get();
  float f = FactorFor(_platformType);
  if (rect) rect->SetLocalScale(_originalScale * f);
  if (auto* p = _parentLayoutGroup.get()) {
    p->spacing = _originalParentLayoutSpacing * f;
    // Standard copies the padding directly, so fractional margins survive; Scaled would cut 7.5 to
    // 7 even at factor 1.
    p->padding = _platformType == PlatformType::Standard ? _originalParentLayoutPadding : Scaled(_originalParentLayoutPadding, f);
  }
  if (auto* s = _selfLayoutGroup.get()) {
    s->spacing = _originalSelfLayoutSpacing * f;
    s->padding = _platformType == PlatformType::Standard ? _originalSelfLayoutPadding : Scaled(_originalSelfLayoutPadding, f);
    if (rect) rect->SetSizeDelta(_originalSizeDelta * f);
  } else if (rect && _platformType == PlatformType::Standard) {
    // Without a layout group of its own, the element keeps its current size on scaled platforms,
    // and only Standard writes the original back.
    rect->SetSizeDelta(_originalSizeDelta);
  }
}

void ActivateForPlatform::Awake() { gameObject()->SetActive(_golfAppEnabled); }

namespace Talvik::Shared {

std::pair<engine::Vector2, engine::Vector2> UpdateUIPivot::PivotSetup::GetValues() const {
  // Corners are in unit coordinates, with (0, 0) at bottom left. Top_Right is the starting value,
  // so it also covers unknown alignments.
  engine::Vector2 corner(1, 1);
  switch (_alignment) {
    case Alignment::Top_Left: corner = engine::Vector2(0, 1); break;
    case Alignment::Bottom_Right: corner = engine::Vector2(1, 0); break;
    case Alignment::Bottom_Left: corner = engine::Vector2(0, 0); break;
    default: break;
  }
  return {corner, _anchoredPosition};
}

void UpdateUIPivot::Awake() { _rt = GetComponent<engine::RectTransform>(); }

void UpdateUIPivot::OnEnable() {
  _rtlToken = UITraits::RTLChanged().Add(this, [this](bool rtl) {
    _rtl = rtl;
    Apply();
  });
  _displayToken = DisplayManager::OnDisplayConfigUpdated().Add(this, [this](const DisplayConfig& c) {
    _config = c;
    Apply();
  });
  // Picks up the configuration already in force, so the first Apply need not wait for an event.
  if (auto* manager = DisplayManager::Instance()) _config = manager->CurrentDisplayConfig();
  Apply();
}

void UpdateUIPivot::OnDisable() {
  UITraits::RTLChanged().Remove(_rtlToken);
  DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken);
}

void UpdateUIPivot::Apply() {
  auto* rt = _rt.get();
  if (!rt) return;
  // Landscape is the fallback while the configuration or its primary display is unknown.
  bool portrait = _config && _config->PrimaryDisplayProperties &&
                  _config->PrimaryDisplayProperties->ViewOrientation == Orientation::Portrait;
  const PivotSetup& setup = _rtl ? (portrait ? _rtlPortrait : _rtlLandscape) : (portrait ? _ltrPortrait : _ltrLandscape);
  auto [corner, position] = setup.GetValues();
  // Pivot and both anchors share one point, so the position is the offset between matching
  // corners. Top_Left with (10, -20) puts the element's top left corner 10 right of and 20 below
  // its parent's.
  rt->SetPivot(corner);
  rt->SetAnchorMin(corner);
  rt->SetAnchorMax(corner);
  rt->SetAnchoredPosition(position);
}

void GoTranslucentWhenOverlappingByRadius::Awake() {
  _rectTransform = GetComponent<engine::RectTransform>();
  // One slot for each avoided element, in list order, plus a last one for this element.
  _cachedPositions.assign(_rectTransformsToAvoid.size() + 1, engine::Vector3(0, 0, 0));
}

void GoTranslucentWhenOverlappingByRadius::Update() {
  auto* own = _rectTransform.get();
  if (!own) return;
  // The list may change size at run time, and track indexes the cache without a bounds check.
  if (_cachedPositions.size() != _rectTransformsToAvoid.size() + 1)
    _cachedPositions.assign(_rectTransformsToAvoid.size() + 1, engine::Vector3(0, 0, 0));
  bool moved = false;
  auto track = [&](std::size_t slot, engine::RectTransform* r) {
    // An empty reference is tracked as the origin, so an element that disappears normally counts
    // as movement.
    engine::Vector3 p = r ? r->transform()->position() : engine::Vector3(0, 0, 0);
    // Compares squared lengths: 1e-10 stands for a move of 1e-5.
    if ((p - _cachedPositions[slot]).sqrMagnitude() >= 1e-10f) moved = true;
    _cachedPositions[slot] = p;
  };
  for (std::size_t i = 0; i < _rectTransformsToAvoid.size(); ++i) track(i, _rectTransformsToAvoid[i].get());
  track(_rectTransformsToAvoid.size(), own);
  if (!moved) return;
  // The centre is the midpoint of a diagonal and the radius is half the left edge, so width has no
  // effect on the radius.
  auto circle = [](engine::RectTransform* r, engine::Vector3& centre) {
    auto c = r->GetWorldCorners();  // LL, UL, UR, LR
    centre = (c[0] + c[2]) * 0.5f;
    return (c[1] - c[0]).magnitude() * 0.5f;
  };
  engine::Vector3 centre;
  float radius = circle(own, centre);
  float alpha = _maxAlpha;
  for (const auto& ref : _rectTransformsToAvoid) {
    auto* other = ref.get();
    if (!other) continue;
    engine::Vector3 otherCentre;
    float otherRadius = circle(other, otherCentre);
    // Positive when the circles intersect: radii 20 and 30 with centres 44 apart give 6.
    float overlap = radius + otherRadius - (centre - otherCentre).magnitude();
    // Nothing later can lower alpha further, so the search ends. This branch also takes every
    // positive overlap when the transition distance is 0, which keeps the division below from
    // seeing zero.
    if (overlap > _transitionDistance) {
      alpha = _minAlpha;
      break;
    }
    // Fades linearly, and the deepest overlap wins. With the default settings an overlap of 6
    // gives 0.25 + 0.4 * 0.75 = 0.55.
    if (overlap > 0) alpha = std::min(alpha, _minAlpha + (1 - overlap / _transitionDistance) * (_maxAlpha - _minAlpha));
  }
  // The cache starts at -1, outside the normal alpha range, so the first result is written.
  if (alpha != _cachedAlpha && _canvasGroup) {
    _canvasGroup->SetAlpha(alpha);
    _cachedAlpha = alpha;
  }
}

}  // namespace Talvik::Shared
