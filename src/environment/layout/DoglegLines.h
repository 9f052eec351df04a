#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::Features::HoleMap {

// Every dogleg line of the loaded hole, in record order, and which one is being played.
class DoglegLines : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.DoglegLines")
 public:
  engine::PrefabRef _doglegLinePrefab;  // scene data: carries a DoglegLine

  // Raises InvalidResourceException for a record without doglegs (and through the lines).
  void Initialize(const HoleInfo& holeInfo);

  int Count() const { return _doglegLines ? static_cast<int>(_doglegLines->size()) : 0; }
  // Logs "Invalid dogleg line index." outside 0..Count-1.
  DoglegLine* Item(int index) const;
  int ActiveDoglegLineIndex() const { return _activeDoglegLineIndex; }
  void SetActiveDoglegLineIndex(int index);
  DoglegLine* ActiveDoglegLine() const;
  std::pair<engine::Vector3, float> GetCenterAndLengthOfLongestDogleg() const;

 private:
  std::optional<std::vector<engine::Ref<DoglegLine>>> _doglegLines;
  int _activeDoglegLineIndex = 0;
};

}  // namespace Talvik::Features::HoleMap

namespace Talvik::Features::HoleMap::Scripts {
class DoglegLinesProvider : public Shared::AbstractProvider<DoglegLines> {
  TALVIK_TYPE("Talvik.Features.HoleMap.Scripts.DoglegLinesProvider")
};
}  // namespace Talvik::Features::HoleMap::Scripts
