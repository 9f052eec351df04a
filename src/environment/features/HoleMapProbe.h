#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"

namespace Talvik::Features::HoleMap {

// One grid point of the hole with its squared distance to each probed feature mesh.
class HoleMapProbe : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.HoleMapProbe")
 public:
  engine::Vector3 Position;
  // In insertion order; a filter already present keeps its first value.
  std::vector<std::pair<engine::Ref<engine::MeshFilter>, float>> FeatureSqrDistances;

  void Add(engine::MeshFilter* filter, float sqrDistance) {
    for (const auto& entry : FeatureSqrDistances)
      if (entry.first.get() == filter) return;
    FeatureSqrDistances.emplace_back(filter, sqrDistance);
  }
};

}  // namespace Talvik::Features::HoleMap
