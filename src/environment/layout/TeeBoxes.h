#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::Features::HoleMap {

// One tee box per tee location, on the ground, and which tee box serves each tee set.
class TeeBoxes : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.TeeBoxes")
 public:
  engine::PrefabRef _teeboxPointPrefab;  // scene data

  // Raises InvalidResourceException for a second call, no tee location, no tee set and a
  // tee set served by two tee boxes.
  void Initialize(const HoleInfo& holeInfo);

  int Count() const { return _points ? static_cast<int>(_points->size()) : 0; }
  // Logs "Invalid teebox index." outside 0..Count-1.
  engine::Transform* Item(int index) const;
  std::vector<engine::Transform*> Points() const;
  const std::map<std::int32_t, engine::Ref<engine::Transform>>& SetPositions() const { return _teeSetPositions; }
  // Warns "Invalid tee set ID." for a set no tee box serves.
  engine::Transform* GetTeeSetPosition(std::int32_t teeSetId) const;

 private:
  std::optional<std::vector<engine::Ref<engine::Transform>>> _points;
  std::map<std::int32_t, engine::Ref<engine::Transform>> _teeSetPositions;
};

}  // namespace Talvik::Features::HoleMap

namespace Talvik::Features::HoleMap::Scripts {
class TeeBoxesProvider : public Shared::AbstractProvider<TeeBoxes> {
  TALVIK_TYPE("Talvik.Features.HoleMap.Scripts.TeeBoxesProvider")
};
}  // namespace Talvik::Features::HoleMap::Scripts
