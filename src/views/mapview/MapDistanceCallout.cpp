/*
 * Writes a distance and an elevation to the map callout in the units the player has chosen.
 * SetCalloutData stores the raw values, and the unit handlers format them again when a setting or
 * the putt mode changes. Putts use their own units and switch to a smaller one when the number
 * would start with zero. For other shots the unit captions come from the update methods alone, so
 * those must run after a change of mode.
 */
#include "src/views/mapview/MapDistanceCallout.h"

#include <cmath>

#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/Measurement.h"

namespace Talvik::Features::MapView {

using Shared::DistanceUnitType;
using Shared::ElevationUnitType;
using Shared::GolfUnits;
using Shared::Measurement;

namespace {

void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (auto* t = text.get()) t->SetText(value);
}

bool StartsWithZero(const std::string& text) { return !text.empty() && text[0] == '0'; }

}  // namespace

void MapDistanceCallout::OnEnable() {
  auto distance = [this](const auto&) { UpdateDistanceUnit(); };
  _distanceUnit = Measurement::DistanceUnitTypeChanged().Add(this, distance);
  _puttingUnit = Measurement::PuttingDistanceUnitTypeChanged().Add(this, distance);
  _elevationUnit = Measurement::ElevationUnitTypeChanged().Add(this, [this](const auto&) { UpdateElevationUnit(); });
  // Settings may have changed while the callout was disabled and unsubscribed, so both texts are
  // refreshed at once.
  UpdateDistanceUnit();
  UpdateElevationUnit();
}

void MapDistanceCallout::OnDisable() {
  Measurement::DistanceUnitTypeChanged().Remove(_distanceUnit);
  Measurement::PuttingDistanceUnitTypeChanged().Remove(_puttingUnit);
  Measurement::ElevationUnitTypeChanged().Remove(_elevationUnit);
}

void MapDistanceCallout::SetCalloutData(float distance, float elevation) {
  _distance = distance;
  _elevation = elevation;
  DistanceUnitType unit = _isPutt ? Measurement::PuttingDistanceUnitType() : Measurement::DistanceUnitType();
  const std::string distanceText = GolfUnits::DistanceString(distance, unit, _isPutt ? 1 : 0);
  Set(_distanceText, distanceText);
  const ElevationUnitType elevationUnit = _isPutt ? GolfUnits::GetPuttingStateElevationUnit(Measurement::ElevationUnitType())
                                                  : Measurement::ElevationUnitType();
  // The sign is dropped because the icon shows the direction; an elevation of 0 gets the up icon.
  Set(_elevationText, GolfUnits::ElevationString(std::fabs(elevation), elevationUnit));
  if (auto* icon = _elevationIconImage.get()) icon->SetSprite(elevation >= 0 ? _elevationIconUp : _elevationIconDown);
  // Other shots keep the unit caption that UpdateDistanceUnit wrote, since their unit does not
  // depend on the value.
  if (!_isPutt) return;
  // Tests the formatted text and not the number, so the decision matches what the player would
  // read: a text such as "0.4" goes to centimetres.
  if (unit == DistanceUnitType::Meters && StartsWithZero(distanceText)) {
    Set(_distanceText, GolfUnits::ElevationString(distance, ElevationUnitType::Centimeters));
    Set(_distanceUnitText, GolfUnits::ElevationUnitString(ElevationUnitType::Centimeters));
    // Returns here because centimetres are an elevation unit in this code, and the caption call at
    // the end takes a distance unit.
    return;
  }
  if (unit == DistanceUnitType::Feet && StartsWithZero(distanceText)) {
    Set(_distanceText, GolfUnits::DistanceString(distance, DistanceUnitType::Inches, 0));
    // The caption below must name inches too, or it would still say feet beside a number in
    // inches.
    unit = DistanceUnitType::Inches;
  }
  Set(_distanceUnitText, GolfUnits::AbbreviatedDistanceUnitString(unit));
}

void MapDistanceCallout::UpdateDistanceUnit() {
  if (_isPutt) {
    // A new unit can change whether the small-unit switch applies, so a putt goes through the full
    // formatting again with the stored values.
    SetCalloutData(_distance, _elevation);
    return;
  }
  Set(_distanceText, GolfUnits::DistanceString(_distance, Measurement::DistanceUnitType(), 0));
  Set(_distanceUnitText, GolfUnits::AbbreviatedDistanceUnitString(Measurement::DistanceUnitType()));
}

void MapDistanceCallout::UpdateElevationUnit() {
  // The same choice as in SetCalloutData; the two must agree, or the number and its caption would
  // show different units.
  const ElevationUnitType unit = _isPutt ? GolfUnits::GetPuttingStateElevationUnit(Measurement::ElevationUnitType())
                                         : Measurement::ElevationUnitType();
  Set(_elevationText, GolfUnits::ElevationString(std::fabs(_elevation), unit));
  Set(_elevationUnitText, GolfUnits::ElevationUnitString(unit));
}

void MapDistanceCallout::ShowElevationParts() {
  // A putt hides the elevation without touching the stored choice, so leaving putt mode brings
  // back what ToggleElevation last asked for.
  const bool show = !_isPutt && _showElevation;
  if (auto* panel = _elevationPanel.get()) panel->SetActive(show);
  if (auto* unit = _elevationUnitText.get()) unit->gameObject()->SetActive(show);
}

void MapDistanceCallout::SetIsPutt(bool isPutt) {
  // The flag is set first because the three calls that follow read it.
  _isPutt = isPutt;
  UpdateDistanceUnit();
  UpdateElevationUnit();
  ShowElevationParts();
}

void MapDistanceCallout::ToggleElevation(bool show) {
  _showElevation = show;
  ShowElevationParts();
}

// Passes each part's present colour through the adjustment, so parts with different tints keep
// their own. Parts not set in the scene are skipped.
void MapDistanceCallout::SetAlpha(float alpha) {
  for (const auto* text : {&_distanceText, &_distanceUnitText, &_elevationText, &_elevationUnitText})
    if (auto* t = text->get()) t->SetColor(GetAdjustedAlphaColor(t->color(), alpha));
  if (auto* icon = _elevationIconImage.get()) icon->SetColor(GetAdjustedAlphaColor(icon->color(), alpha));
}

}  // namespace Talvik::Features::MapView
