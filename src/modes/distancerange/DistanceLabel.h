#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Talvik::GameModes::DistanceRange {

// One number over the distance range's map. The number is unit-agnostic: 100 reads as 100 of
// whatever distance unit is current, so its place on the map follows the unit while the text
// stays as it was made.
class DistanceLabel : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceLabel")
 public:
  engine::RectTransform* RectTransform() const { return _rectTransform.get(); }
  float UnitAgnosticDistance() const { return _unitAgnosticDistance; }
  void SetUnitAgnosticDistance(float distance);
  // The point the number lies at along the direction, in the current unit.
  engine::Vector3 GetWorldPosition(engine::Vector3 relativeOrigin, engine::Vector3 normalizedDirection) const;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::Text> _text;
  float _unitAgnosticDistance = 0;
};

}  // namespace Talvik::GameModes::DistanceRange
