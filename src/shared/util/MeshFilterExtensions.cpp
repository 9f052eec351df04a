/*
 * Searches a mesh linearly for the vertex closest to a world point, comparing in the mesh's local
 * space and converting only the winner back.
 */
#include "src/shared/util/MeshFilterExtensions.h"

#include <limits>

#include "engine/core/Transform.h"

namespace Talvik::Shared {

std::optional<engine::Vector3> MeshFilterExtensions::NearestVertex(const engine::MeshFilter* meshFilter,
                                                                   const engine::Vector3& worldPosition,
                                                                   float& sqrDistance) {
  sqrDistance = std::numeric_limits<float>::max();
  if (!meshFilter || !meshFilter->sharedMesh()) return std::nullopt;
  const auto& vertices = meshFilter->sharedMesh()->vertices();
  if (vertices.empty()) return std::nullopt;
  // Converting the one point spares a transform per vertex.
  const engine::Vector3 local = meshFilter->transform()->InverseTransformPoint(worldPosition);
  std::size_t best = 0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    float d = (vertices[i] - local).sqrMagnitude();
    // Squared distances of 4, 1 and 1 select index 1, since an equal distance does not replace the
    // best.
    if (d < sqrDistance) {
      sqrDistance = d;
      best = i;
    }
  }
  return meshFilter->transform()->TransformPoint(vertices[best]);
}

}  // namespace Talvik::Shared
