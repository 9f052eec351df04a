/*
 * Shows how far the ball went and how far it still is from the flag, with labels that follow both
 * points on screen. A call to ConfigureDistancesAndStartTracking stores the shot, writes the texts
 * and starts the tracking; from then on Update places the labels each frame. The texts are
 * rewritten only for a new shot or a change of unit, always from the cached values.
 */
#include "src/modes/training/PostShotDistancesPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/util/Distance.h"

namespace Talvik::GameModes {

using engine::Vector2;
using engine::Vector3;
using Shared::GolfUnits;
using Shared::Measurement;

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Without a display manager, a configuration or a primary display the answer is false, which
// selects the bottom corner for the flag label.
bool OnCompactPortraitDisplay() {
  Shared::DisplayManager* manager = Shared::DisplayManager::Instance();
  if (!manager || !manager->CurrentDisplayConfig()) return false;
  const auto& primary = manager->CurrentDisplayConfig()->PrimaryDisplayProperties;
  return primary && primary->DisplayType == Shared::DisplayType::Compact &&
         primary->ViewOrientation == Shared::Orientation::Portrait;
}

// Using one point for anchors and pivot pins that corner of the label to the same corner of its
// parent; the position is then the inset from there.
void Place(engine::RectTransform& rect, Vector2 anchorAndPivot, Vector2 position) {
  rect.SetAnchorMin(anchorAndPivot);
  rect.SetAnchorMax(anchorAndPivot);
  rect.SetPivot(anchorAndPivot);
  rect.SetAnchoredPosition(position);
}

}  // namespace

void PostShotDistancesPanel::OnEnable() {
  UIAnimatedPanelBehavior::OnEnable();
  // The generic parameter lets one handler serve both unit events. The new unit itself is ignored,
  // as UpdateDistanceTexts reads the current one.
  auto rewrite = [this](const auto&) { UpdateDistanceTexts(); };
  _distanceUnitToken = Measurement::DistanceUnitTypeChanged().Add(this, rewrite);
  _puttingUnitToken = Measurement::PuttingDistanceUnitTypeChanged().Add(this, rewrite);
}

void PostShotDistancesPanel::OnDisable() {
  UIAnimatedPanelBehavior::OnDisable();
  Measurement::DistanceUnitTypeChanged().Remove(_distanceUnitToken);
  Measurement::PuttingDistanceUnitTypeChanged().Remove(_puttingUnitToken);
}

void PostShotDistancesPanel::ConfigureDistancesAndStartTracking(float distanceHit, Vector3 ballPosition,
                                                                Vector3 flagPosition, bool isPutting) {
  _cachedDistanceHit = distanceHit;
  _cachedBallPosition = ballPosition;
  _cachedFlagPosition = flagPosition;
  _isPutting = isPutting;
  UpdateDistanceTexts();
  // Set last, so the first tracked frame already has this shot's positions.
  _isTracking = true;
}

void PostShotDistancesPanel::UpdateDistanceTexts() {
  // A putt uses the putting unit for both distances, so the two labels share one unit text.
  const Shared::DistanceUnitType unit = _isPutting ? Measurement::PuttingDistanceUnitType() : Measurement::DistanceUnitType();
  const std::string unitText = GolfUnits::AbbreviatedDistanceUnitString(unit);
  if (engine::Text* t = _distanceHitText.get()) t->SetText(GolfUnits::DistanceString(_cachedDistanceHit, _isPutting, 0));
  if (engine::Text* t = _distanceHitUnitText.get()) t->SetText(unitText);
  const float toFlag = Shared::Distance::HorizontalDistance(_cachedBallPosition, _cachedFlagPosition);
  if (engine::Text* t = _distanceToFlagText.get()) t->SetText(GolfUnits::DistanceString(toFlag, _isPutting, 0));
  if (engine::Text* t = _distanceToFlagUnitText.get()) t->SetText(unitText);
}

void PostShotDistancesPanel::Update() {
  if (_isTracking) UpdatePositions();
}

void PostShotDistancesPanel::UpdatePositions() {
  engine::Camera* camera = engine::Camera::main();
  engine::RectTransform* safeZone = _safeZonePanel.get();
  engine::RectTransform* hit = _distanceHitPanel.get();
  engine::RectTransform* flag = _distanceToFlagPanel.get();
  // Nothing is moved unless all four are there; the arrow is optional and is tested separately.
  if (!camera || !safeZone || !hit || !flag) return;
  const Vector3 bv = camera->WorldToViewportPoint(_cachedBallPosition);
  const Vector3 fv = camera->WorldToViewportPoint(_cachedFlagPosition);
  const Vector2 v(bv.x, bv.y), f(fv.x, fv.y);
  const float W = safeZone->rect().width, H = safeZone->rect().height;
  // A collapsed safe zone or a camera with no screen (viewport points not numbers) has no
  // place to give: keep the last one.
  if (!(W > 0) || !(H > 0) || !Finite(v) || !Finite(f)) return;
  const Vector2 offsetMin = safeZone->offsetMin(), offsetMax = safeZone->offsetMax();
  // Converts a viewport fraction to a fraction of the safe zone, which is taken to stretch across
  // the screen with insets. With W 800 and offsets 100 and -100 the full width is 800 + 100 + 100
  // = 1000, so v.x = 0.2 is 200 from the screen's edge, 100 into the zone, and gives 100 / 800 =
  // 0.125.
  const Vector2 a((v.x * (W + offsetMin.x - offsetMax.x) - offsetMin.x) / W,
                  (v.y * (H + offsetMin.y - offsetMax.y) - offsetMin.y) / H);
  hit->SetAnchorMin(a);
  hit->SetAnchorMax(a);

  engine::RectTransform* arrow = _directionIndicatorPanel.get();
  // This tests the raw viewport point, so a flag beyond the safe zone but within the viewport
  // still counts as on screen.
  const bool flagOnScreen = f.x >= 0 && f.x <= 1 && f.y >= 0 && f.y <= 1;
  if (flagOnScreen) {
    if (OnCompactPortraitDisplay())
      Place(*flag, {1, 1}, {-_cornerOffset, -_cornerOffset});
    else
      Place(*flag, {1, 0}, {-_cornerOffset, _cornerOffset});
    if (arrow) arrow->gameObject()->SetActive(false);
    // The arrow is needed only when the flag is off screen, so this case ends here.
    return;
  }
  flag->SetAnchorMin(a);
  flag->SetAnchorMax(a);
  // Place may have left a corner pivot from an earlier frame; it is centred again before the
  // offsets below read it.
  flag->SetPivot({0.5f, 0.5f});
  const float hitPivot = hit->pivot().y, hitHeight = hit->rect().height;
  const float flagPivot = flag->pivot().y, flagHeight = flag->rect().height;
  // The pivot distance that puts the flag label's lower edge on the hit label's upper edge. With
  // centred pivots and heights of 100 and 60 it is 50 + 30 = 80.
  float y = (1 - hitPivot) * hitHeight + flagPivot * flagHeight;
  // When less room than that is left above the ball, the flag label goes below instead. With H
  // 1000 and a.y 0.95 only 50 remain, less than 80, so y becomes -80.
  if ((1 - a.y) * H < y) y = -(hitPivot * hitHeight + (1 - flagPivot) * flagHeight);
  flag->SetAnchoredPosition({0, y});
  if (arrow) {
    Vector2 direction(f.x - a.x, f.y - a.y);
    const float length = direction.magnitude();
    // Points that nearly coincide have no usable direction; the zero vector avoids dividing by
    // almost nothing and gives an angle of 0.
    direction = length > 0.00001f ? direction / length : Vector2(0, 0);
    // atan2 yields radians counted from the x axis, and the factor turns them into degrees: a flag
    // straight above gives 90, one to the left 180.
    const float degrees = std::atan2(direction.y, direction.x) * 57.29578f;
    arrow->SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
    arrow->gameObject()->SetActive(true);
  }
}

}  // namespace Talvik::GameModes
