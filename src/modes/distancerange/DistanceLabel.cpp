/*
 * Keeps a bare number, shows it as text, and turns it into metres only when a position is asked
 * for, so a unit change needs no update here.
 */
#include "src/modes/distancerange/DistanceLabel.h"

#include "engine/core/GameObject.h"
#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::GameModes::DistanceRange {

void DistanceLabel::Awake() {
  _rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
  // The true argument also finds a text on an inactive child.
  _text = engine::Ref<engine::Text>(gameObject()->GetComponentInChildren<engine::Text>(true));
}

void DistanceLabel::SetUnitAgnosticDistance(float distance) {
  _unitAgnosticDistance = distance;
  if (engine::Text* text = _text.get()) text->SetText(Shared::NumberText::Float(distance));
}

engine::Vector3 DistanceLabel::GetWorldPosition(engine::Vector3 relativeOrigin, engine::Vector3 normalizedDirection) const {
  const float meters = Shared::GolfUnits::DistanceInMeters(_unitAgnosticDistance, Shared::Measurement::DistanceUnitType());
  return relativeOrigin + normalizedDirection * meters;
}

}  // namespace Talvik::GameModes::DistanceRange
