/*
 * Shows one shot's club colour, name and distance, and animates the marker between its normal and
 * selected look. Initialize follows the shot's data event so that a changed club is redrawn.
 * SetSelected switches the highlight at once and sets the direction in which LateUpdate moves
 * _selectT between 0 and 1; scale and banner width are derived from that value each frame. A tap
 * only asks ShotPresentationManager for the change and does not touch the marker's own state.
 */
#include "src/modes/training/ShotMarker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/modes/training/ShotPresentationManager.h"
#include "src/shared/host/Strings.h"
#include "src/shared/settings/Conversion.h"
#include "src/shared/settings/Extensions.h"
#include "src/shared/settings/GolfClubEnumUtils.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/settings/NumberPattern.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::GameModes::Training {

void ShotMarker::Awake() {
  auto* rect = GetComponent<engine::RectTransform>();
  _rectTransform = engine::Ref<engine::RectTransform>(rect);
}

void ShotMarker::OnDestroy() { Unfollow(); }

void ShotMarker::Unfollow() {
  // The token belongs to this shot's event, so it must be removed before the shot is let go.
  if (_shot) _shot->OnShotDataUpdated.Remove(_shotToken);
  _shotToken = {};
  _shot.reset();
}

void ShotMarker::Initialize(TrainingModeShotRef shot) {
  // Must come before _shot is replaced, or the old shot's event would keep updating this marker.
  Unfollow();
  _shot = std::move(shot);
  if (_shot) {
    _shotToken = _shot->OnShotDataUpdated.Add(this, [this](const TrainingModeShot::DataUpdatedArgs& args) {
      // A change without a new record falls back to club id 0.
      UpdateClubType(args.NewValue() ? args.NewValue()->clubTypeId : 0);
    });
    UpdateClubType(_shot->Data().clubTypeId);
  }
  SetHighlight(false);
}

void ShotMarker::UpdateClubType(int clubTypeId) {
  const Shared::GolfClubEnum club = Shared::GolfClubEnumUtils::GetClubFromId(clubTypeId);
  SetClubNameAndColor(Shared::Extensions::GetClubAbbrevName(club).value_or(std::string()),
                      Shared::Extensions::GetClubColor(club));
}

void ShotMarker::SetClubNameAndColor(const std::string& name, engine::Color color) {
  if (engine::Text* label = _clubLabel.get()) label->SetText(name);
  if (engine::Image* outline = _outline.get()) outline->SetColor(color);
}

void ShotMarker::SetHighlight(bool status) {
  if (engine::Image* fill = _fill.get()) fill->gameObject()->SetActive(status);
  if (engine::Text* label = _clubLabel.get()) label->gameObject()->SetActive(status);
  // Moves the highlighted marker to the end of its siblings; removing the highlight does not
  // restore its earlier place.
  if (status) transform()->SetAsLastSibling();
}

void ShotMarker::SetSelected(bool selected) {
  _isSelected = selected;
  SetHighlight(selected);
  // The text is composed at selection, with the distance unit and the record in force then.
  if (selected) SetDistanceText();
}

std::string ShotMarker::DistanceText(float meters) {
  if (Shared::Measurement::DistanceUnitType() == Shared::DistanceUnitType::Meters)
    return Shared::NumberPattern::Format(meters, "0") + " " + Shared::Strings::Localized("lbl_meter");
  // For example, 100 m is about 109.36 yards and shows as 109. The choice of unit label compares
  // the metres, not the converted yards.
  return Shared::NumberPattern::Format(Shared::Conversion::MetersToYards(meters), "0") + " " +
         Shared::Strings::Localized(meters < 1 ? "lbl_yard" : "golf_unit_yds");
}

void ShotMarker::SetDistanceText() {
  // A shot without results (its record warned when it was made) rests at its start: 0.
  float meters = 0;
  if (_shot && _shot->Data().unityShotDataDTO) meters = _shot->Data().unityShotDataDTO->totalDistance;
  SetDistanceLabel(DistanceText(meters));
}

void ShotMarker::SetDistanceLabel(const std::string& text) {
  if (engine::Text* label = _distanceLabel.get()) label->SetText(text);
}

// Jumps to the end value only; the next LateUpdate applies the scale and the banner.
void ShotMarker::SkipAnimation() { _selectT = _isSelected ? 1.0f : 0.0f; }

void ShotMarker::HandleShotInstancePressed() {
  ShotPresentationManager* presentation = ShotPresentationManager::Instance();
  if (!presentation || !_shot) return;
  if (_isSelected)
    presentation->DeselectShot(_shot->ClientShotKey());
  else
    presentation->SelectShot(_shot->ClientShotKey());
}

void ShotMarker::OnTakeFromPool(Shared::PrefabPool*) { gameObject()->SetActive(true); }

void ShotMarker::OnReturnToPool(Shared::PrefabPool*) {
  gameObject()->SetActive(false);
  SetSelected(false);
  // A pooled marker must not keep its shot alive or react to its changes.
  Unfollow();
}

void ShotMarker::LateUpdate() {
  // At speed 8 the full change takes 1/8 second: at 60 frames per second each step is about 0.133,
  // so 1 is reached on the eighth frame. The clamp stops the value at either end.
  _selectT = std::clamp(_selectT + (_isSelected ? 1.0f : -1.0f) * engine::Time::deltaTime() * AnimationSpeed, 0.0f, 1.0f);
  const float s0 = DefaultScale * Shared::UITraits::DisplayOneScale();
  const float s1 = s0 * AnimationScaleMultiplier;
  // With the default values and a display scale of 1, this runs from 1.25 to 1.8 and is 1.525
  // halfway.
  const float scale = s0 + (s1 - s0) * _selectT;
  transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
  // The text waits for the fully grown banner and goes off in the first frame of shrinking.
  if (engine::Text* label = _distanceLabel.get()) label->gameObject()->SetActive(_selectT >= 1);
  if (engine::Image* banner = _distanceBannerBackground.get()) {
    const float collapsed = AnimationBackgroundScaleCollapsed, expanded = AnimationBackgroundScaleExpanded;
    // Only the width grows: halfway it is 0.14 with the default values, while the height stays
    // 0.28.
    banner->transform()->SetLocalScale(engine::Vector3(collapsed + (expanded - collapsed) * _selectT, expanded, 0));
  }
}

}  // namespace Talvik::GameModes::Training
