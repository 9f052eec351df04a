#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/ZipArchive.h"
#include "src/environment/features/RocksSO.h"

namespace Talvik::Features::HoleMap {

struct FeatureParams;

// Rocks; the expanded cloud's records carry colour gradients and the ground normal.
class Rocks : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Rocks")
 public:
  static constexpr const char* RockDrc = "Rock.drc";
  static constexpr const char* ExpandedRockDrc = "ExpandedRock.drc";

  bool LoadRocks(const engine::ZipArchive& zipFile);
  void PlaceRock(const FeatureParams& record);

  std::shared_ptr<RocksSO> _rocksSO;            // scene data
  engine::Ref<engine::Transform> _rocksParent;  // scene data
};

}  // namespace Talvik::Features::HoleMap
