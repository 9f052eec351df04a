#pragma once

#include <optional>

#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"

namespace Talvik::Shared {

class MeshFilterExtensions {
 public:
  // The world position of the mesh vertex nearest to the point (the first of equals), with
  // its squared distance in local units; none (and the largest float) without a vertex.
  static std::optional<engine::Vector3> NearestVertex(const engine::MeshFilter* meshFilter,
                                                      const engine::Vector3& worldPosition, float& sqrDistance);
};

}  // namespace Talvik::Shared
