#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "src/environment/layout/IPins.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::Features::HoleMap {

class DoglegLines;

// One pin at the green end of every dogleg line, facing along the approach.
class Pins : public engine::Behaviour, public IPins {
  TALVIK_TYPE("Talvik.Features.HoleMap.Pins")
 public:
  engine::PrefabRef _pinPrefab;  // scene data

  void Initialize(const DoglegLines& doglegLines);

  int Count() const override { return _pins ? static_cast<int>(_pins->size()) : 0; }
  // Logs "Invalid pin index." outside 0..Count-1.
  engine::Transform* Item(int index) const override;
  engine::Transform* ActivePin() const override;
  int ActivePinIndex() const { return _activePinIndex; }
  void SetActivePinIndex(int index);
  bool PinWithinDistSqr(const engine::Vector3& refPoint, float refDistance, engine::Transform*& firstPinWithin) const;

  // The pin transforms in order (none while uninitialised).
  std::vector<engine::Transform*> Enumerate() const;

 private:
  std::optional<std::vector<engine::Ref<engine::Transform>>> _pins;
  int _activePinIndex = 0;
};

}  // namespace Talvik::Features::HoleMap

class PinsProvider : public Talvik::Shared::AbstractProvider<IPins> {
  TALVIK_TYPE("PinsProvider")
};
