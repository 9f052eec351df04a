/*
 * Shows the distance and elevation of the aim in a small panel near the target marker and draws a
 * line from the marker to it. The texts are refreshed when the model's values, the units or the
 * aiming state change, while the placement is worked out anew in LateUpdate. Placement runs in
 * viewport fractions, and _screenDimensions, filled from the display configuration, turns them
 * into pixels for the line. Close to the pin the panel is pushed sideways so that it does not
 * cover the flag, and _currentDistancePanelPosition carries its place from one frame to the next
 * so that it can glide there.
 */
#include "src/views/targeting/TargetDistancePanels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/host/Strings.h"
#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/ui/DynamicColor.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Features::Targeting {

using engine::Vector2;
using engine::Vector3;
using Shared::DistanceUnitType;
using Shared::ElevationUnitType;
using Shared::GolfUnits;
using Shared::Measurement;

namespace {
// These helpers skip an empty reference, so a scene may leave out single texts or objects.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}
void SetActive(const engine::Ref<engine::Text>& text, bool active) {
  if (engine::Text* t = text.get()) t->gameObject()->SetActive(active);
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void TargetDistancePanels::Awake() {
  UIAnimatedPanelBehavior::Awake();
  if (Shared::AnimatedPanel* panel = _animator.get()) panel->HidePanel(0, {});
  _mainCamera = engine::Camera::main();
  // The line lies over the whole canvas beneath the panel; its points are given in pixels.
  if (engine::Transform* parent = transform()->parent()) {
    // Made under the parent, as a sibling of this object, so that it can span the whole canvas. It
    // therefore does not vanish with this object, and OnDisable has to hide it.
    engine::GameObject* lineObject = engine::GameObject::Create(LineName, parent);
    auto* rect = lineObject->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAsFirstSibling();
    auto* line = lineObject->AddComponent<Shared::UILineRenderer>();
    // The line's rect covers the whole canvas, so as a raycast target it could catch presses meant
    // for what lies beneath it.
    line->raycastTarget = false;
    line->SetThickness(LineWidth);
    _vectorLine = line;
    // Stays hidden until SetDistancePanelGoalPosition has the first valid points for it.
    SetLineActive(false);
  }
  // In pixels, unlike the later viewport fractions: the first placement jumps.
  if (engine::Camera* camera = _mainCamera.get())
    if (engine::Transform* target = _shotTargetTransform.get()) {
      const Vector3 s = camera->WorldToScreenPoint(target->position());
      _currentDistancePanelPosition = {s.x, s.y};
    }
}

void TargetDistancePanels::OnEnable() {
  UIAnimatedPanelBehavior::OnEnable();
  // The generic parameter lets one handler serve three events whose argument types differ.
  auto labels = [this](const auto&) { ConfigureDistanceUnitsLabels(); };
  _distanceUnitToken = Measurement::DistanceUnitTypeChanged().Add(this, labels);
  _puttingUnitToken = Measurement::PuttingDistanceUnitTypeChanged().Add(this, labels);
  _elevationUnitToken = Measurement::ElevationUnitTypeChanged().Add(this, labels);
  _displayToken = Shared::DisplayManager::OnDisplayConfigUpdated().Add(
      this, [this](const Shared::DisplayConfig& config) { ApplyDisplayConfig(config); });
  if (ShotTargeterModel* model = _model.get()) _valuesToken = model->OnValuesUpdated.Add(this, [this] { UpdateUIDistances(); });
  // The event only tells of later changes, so the present configuration is applied by hand.
  if (Shared::DisplayManager* manager = Shared::DisplayManager::Instance())
    if (const auto& config = manager->CurrentDisplayConfig()) ApplyDisplayConfig(*config);
  ConfigureDistanceUnitsLabels();
  // UpdateUIDistances also ends by setting the colours, but it returns early without a model; this
  // call covers that case.
  UpdateUITextColors();
}

void TargetDistancePanels::OnDisable() {
  Measurement::DistanceUnitTypeChanged().Remove(_distanceUnitToken);
  Measurement::PuttingDistanceUnitTypeChanged().Remove(_puttingUnitToken);
  Measurement::ElevationUnitTypeChanged().Remove(_elevationUnitToken);
  Shared::DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken);
  if (ShotTargeterModel* model = _model.get()) model->OnValuesUpdated.Remove(_valuesToken);
  SetLineActive(false);
  UIAnimatedPanelBehavior::OnDisable();
}

// Takes the secondary display's size when there is one with known properties, otherwise the
// primary's. With neither, the earlier size stays.
void TargetDistancePanels::ApplyDisplayConfig(const Shared::DisplayConfig& config) {
  const auto& properties = config.HasSecondaryDisplay && config.SecondaryDisplayProperties
                               ? config.SecondaryDisplayProperties
                               : config.PrimaryDisplayProperties;
  if (properties)
    _screenDimensions = {static_cast<float>(properties->RenderingWidth), static_cast<float>(properties->RenderingHeight)};
}

// The flag only affects the colours, which UpdateUIDistances sets again as its last step.
void TargetDistancePanels::SetIsActivelyTargeting(bool active) {
  _isActivelyTargeting = active;
  UpdateUIDistances();
}

void TargetDistancePanels::OnColorModeChanged(const Shared::ValueChangedEventArgs<Shared::UIColorMode>& change) {
  UIAnimatedPanelBehavior::OnColorModeChanged(change);
  UpdateUITextColors();
}

// Outside putting the panel shows the distance and elevation from player to target. In putting it
// shows how far the target lies from the pin, with a left or right mark, and hides the elevation
// parts.
void TargetDistancePanels::UpdateUIDistances() {
  ShotTargeterModel* model = _model.get();
  if (!model) return;
  const ShotTargeterValues v = model->Values;
  ElevationUnitType e = Measurement::ElevationUnitType();
  if (model->Mode() != ShotTargeterMode::Putting) {
    const DistanceUnitType u = Measurement::DistanceUnitType();
    SetText(_playerTargetDistanceText, GolfUnits::DistanceString(v.PlayerTargetDistanceMeters, u, 0));
    SetText(_playerTargetDistanceUnitText, GolfUnits::AbbreviatedDistanceUnitString(u));
    SetActive(_targetPinLeftRightText, false);
    SetActive(_playerTargetElevationText, true);
    if (engine::Image* arrow = _playerTargetElevationImage.get()) arrow->gameObject()->SetActive(true);
    SetActive(_playerTargetElevationUnitText, _showDistanceUnitLabels);
    SetActive(_elevationUnitSpacer, true);
  } else {
    const DistanceUnitType u = Measurement::PuttingDistanceUnitType();
    std::string s = GolfUnits::DistanceString(v.TargetPinDistanceMeters, u, 1);
    std::string unit = GolfUnits::AbbreviatedDistanceUnitString(u);
    // A leading 0 means less than one whole unit, so a smaller unit is used. For example 0.15 m is
    // about 0.5 ft and is shown in inches, about 6. Units other than meters and feet keep their
    // one decimal.
    if (u == DistanceUnitType::Meters && !s.empty() && s[0] == '0') {
      s = GolfUnits::ElevationString(v.TargetPinDistanceMeters, ElevationUnitType::Centimeters);
      unit = GolfUnits::ElevationUnitString(ElevationUnitType::Centimeters);
    } else if (u == DistanceUnitType::Feet && !s.empty() && s[0] == '0') {
      s = GolfUnits::DistanceString(v.TargetPinDistanceMeters, DistanceUnitType::Inches, 0);
      unit = GolfUnits::AbbreviatedDistanceUnitString(DistanceUnitType::Inches);
    }
    SetText(_playerTargetDistanceUnitText, unit);
    // Judged by the text as displayed, after any change of unit, so the left or right mark goes
    // away exactly when the number reads zero.
    const bool atPin = s == "0" || s == "0.0";
    SetActive(_targetPinLeftRightText, !atPin);
    SetActive(_middleSpacer, !atPin);
    if (!atPin)
      SetText(_targetPinLeftRightText,
              Shared::Strings::Localized(v.IsRightOfFlag ? "golf_right_abbreviated" : "golf_left_abbreviated"));
    SetActive(_playerTargetElevationText, false);
    if (engine::Image* arrow = _playerTargetElevationImage.get()) arrow->gameObject()->SetActive(false);
    SetActive(_playerTargetElevationUnitText, false);
    SetActive(_elevationUnitSpacer, false);
    SetText(_playerTargetDistanceText, s);
    e = GolfUnits::GetPuttingStateElevationUnit(e);
  }
  // The text has no sign; the arrow tells up from down, and level ground counts as up.
  SetText(_playerTargetElevationText, GolfUnits::ElevationString(std::fabs(v.PlayerTargetElevationMeters), e));
  if (engine::Image* arrow = _playerTargetElevationImage.get())
    arrow->SetSprite(v.PlayerTargetElevationMeters >= 0 ? _elevationUpIcon : _elevationDownIcon);
  UpdateUITextColors();
}

void TargetDistancePanels::ConfigureDistanceUnitsLabels() {
  SetActive(_playerTargetDistanceUnitText, _showDistanceUnitLabels);
  SetActive(_playerTargetElevationUnitText, _showDistanceUnitLabels);
  if (_showDistanceUnitLabels) {
    ShotTargeterModel* model = _model.get();
    const bool putting = model && model->Mode() == ShotTargeterMode::Putting;
    const DistanceUnitType u = putting ? Measurement::PuttingDistanceUnitType() : Measurement::DistanceUnitType();
    const ElevationUnitType e =
        putting ? GolfUnits::GetPuttingStateElevationUnit(Measurement::ElevationUnitType()) : Measurement::ElevationUnitType();
    SetText(_playerTargetDistanceUnitText, GolfUnits::AbbreviatedDistanceUnitString(u));
    SetText(_playerTargetElevationUnitText, GolfUnits::ElevationUnitString(e));
  }
  // Has to come last: in putting it hides the elevation unit again and may replace the distance
  // unit set above by a smaller one.
  UpdateUIDistances();
}

// The comparison flips the scheme: in light mode variant is true at rest and false while aiming,
// in dark mode the other way round.
void TargetDistancePanels::UpdateUITextColors() {
  // The opposite scheme while the user aims.
  const bool variant = Shared::UITraitExtensions::IsLightMode(Shared::UITraits::ColorMode()) != _isActivelyTargeting;
  const engine::Color primary = Shared::LegacyDynamicColors::TextPrimary.GetColor(variant);
  const engine::Color secondary = Shared::LegacyDynamicColors::TextSecondary.GetColor(variant);
  for (auto* text : {_playerTargetDistanceText.get(), _targetPinLeftRightText.get(), _playerTargetElevationText.get()})
    if (text) text->SetColor(primary);
  if (engine::Image* arrow = _playerTargetElevationImage.get()) arrow->SetColor(primary);
  if (engine::Image* background = _distancePanelBackground.get())
    background->SetColor(Shared::LegacyDynamicColors::BackgroundHero.GetColor(variant));
  for (auto* text : {_playerTargetDistanceUnitText.get(), _playerTargetElevationUnitText.get()})
    if (text) text->SetColor(secondary);
}

// Runs every frame because camera and marker can move without the model's values changing.
void TargetDistancePanels::LateUpdate() { UpdatePanelPosition(); }

void TargetDistancePanels::SetLineActive(bool active) {
  if (Shared::UILineRenderer* line = _vectorLine.get()) line->gameObject()->SetActive(active);
}

// Works out the panel's goal in viewport fractions: the marker's position, raised by h and moved
// sideways by o when the flag would be covered. Any early return leaves panel and line as last
// placed.
void TargetDistancePanels::UpdatePanelPosition() {
  engine::Camera* camera = _mainCamera.get();
  engine::Transform* marker = _shotTargetTransform.get();
  ShotTargeterModel* model = _model.get();
  if (!camera || !marker || !model) return;
  const Vector3 tv = camera->WorldToViewportPoint(marker->position());
  const Vector2 t(tv.x, tv.y);
  float o = 0;
  bool sliding = false;
  const float D = Vector3::Distance(model->PlayerPosition(), model->PinPosition());
  if (_shouldAdjustForPinPosition && D < flagUnobstructionPlayerRadius) {
    // Set for the whole zone near the pin, even without overlap, so the panel also glides back
    // once the flag is clear.
    sliding = true;
    const float f = camera->WorldToViewportPoint(model->PinPosition()).x;
    // The panel's width is measured in screen pixels: without a screen the last placement stays.
    if (!(_screenDimensions.x > 0)) return;
    float w = 0;
    if (engine::RectTransform* rect = _distancePanelRect.get()) {
      const auto corners = rect->GetWorldCorners();
      // Half the panel's width as a fraction of the screen: 200 pixels on a 1000 pixel screen give
      // 0.1.
      w = (corners[2] - corners[1]).magnitude() / _screenDimensions.x * 0.5f;
    }
    if (std::fabs(t.x - f) <= _flagTargeterMargin + w) {
      // The player standing on the pin has no aim line to measure along: no sideways offset.
      const float a = D > 0 ? Vector3::Dot(model->TargetPosition() - model->PlayerPosition(),
                                           model->PinPosition() - model->PlayerPosition()) / D
                            : D;
      // Gives 0 up to the flag radius less the boundary and 1 from the radius on. With a radius of
      // 10 and a boundary of 4, a target 8 m from the pin along the line gives (8 - 10 + 4) / 4 =
      // 0.5.
      float s = std::clamp((std::fabs(D - a) - flagUnobstructionFlagRadius + flagUnobstructionSmoothStepBoundary) /
                               flagUnobstructionSmoothStepBoundary,
                           0.0f, 1.0f);
      // Smoothstep: eases both ends of the ramp, so the offset does not start or stop abruptly.
      s = 3 * s * s - 2 * s * s * s;
      // At s = 0 the push just clears the flag. With margin 0.02, w 0.1, marker at 0.5 and flag at
      // 0.53 it is 0.12 - 0.03 = 0.09; the panel goes to 0.41, which is 0.12 from the flag.
      const float m = D > 0 ? (_flagTargeterMargin + w - std::fabs(t.x - f)) * (1 - s) : 0.0f;
      // The panel goes to the side away from the flag. The margin's sign follows the side last
      // chosen, so the flag must pass the marker by 0.0001 before the panel changes sides;
      // otherwise it could flip back and forth while the two are in line.
      if (f > t.x + _flagUnobstructionDebounceMargin) {
        o = m;
        _flagUnobstructionDebounceMargin = -0.0001f;
      } else {
        o = -m;
        _flagUnobstructionDebounceMargin = 0.0001f;
      }
    }
  }
  // Blends the height above the marker from the inactive value at progress 0 to the active one at
  // 1.
  const float h = _inactiveTargeterHeight +
                  (_activeTargeterHeight - _inactiveTargeterHeight) * std::clamp(_panAnimationProgress, 0.0f, 1.0f);
  SetDistancePanelGoalPosition({t.x - o, t.y + h}, t, sliding);
}

void TargetDistancePanels::SetDistancePanelGoalPosition(Vector2 g, Vector2 t, bool sliding) {
  // A goal that is not a number (no screen yet, a degenerate view) keeps the last placement.
  if (!Finite(g) || !Finite(t)) return;
  const Vector2 current = _currentDistancePanelPosition;
  float x = g.x;
  const float gap = std::fabs(g.x - current.x);
  // Glides one fixed step per call. With a step of 0.01, a gap of 0.1 closes by 0.01, while a gap
  // of 0.015 or less is closed at once, so the panel never oscillates around its goal. A gap of
  // half the screen or more also jumps, which covers the pixel value stored in Awake. Height is
  // not smoothed.
  if (sliding && gap < 0.5f && 1.5f * flagUnobstructionAnimationStep < gap)
    x = current.x + (g.x > current.x ? flagUnobstructionAnimationStep : -flagUnobstructionAnimationStep);
  _currentDistancePanelPosition = {x, g.y};
  // Uses the smoothed x rather than the goal, so the line's end stays with the panel while it
  // glides.
  _linePoints = {Vector2(t.x * _screenDimensions.x, t.y * _screenDimensions.y),
                 Vector2(x * _screenDimensions.x, g.y * _screenDimensions.y)};
  SetLineActive(true);
  if (Shared::UILineRenderer* line = _vectorLine.get()) {
    line->SetThickness(LineWidth);
    if (engine::RectTransform* rect = line->rectTransform()) {
      // The line keeps its points as fractions of its rect: measure the rect as it is now.
      line->size = Vector2(rect->rect().width, rect->rect().height);
      // The points are screen pixels, while the line wants them in its own rect's space, which can
      // differ in scale and origin.
      const Vector2 local[] = {rect->ScreenPointToLocalPoint(_linePoints[0]), rect->ScreenPointToLocalPoint(_linePoints[1])};
      line->SetPoints(local);
    }
  }
  // Both anchors on one point move the panel without stretching it. Anchors are fractions of the
  // parent rect, so this matches the viewport only while the parent fills the screen.
  if (engine::RectTransform* panel = _distancePanel.get()) {
    panel->SetAnchorMin(_currentDistancePanelPosition);
    panel->SetAnchorMax(_currentDistancePanelPosition);
  }
}

}  // namespace Talvik::Features::Targeting
