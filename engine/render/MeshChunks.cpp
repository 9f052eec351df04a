/*
 * Regroups the triangles of a mesh with one triangle sub-mesh by square cells in x and z, so that
 * each occupied cell becomes a contiguous index range with its own bounds. Triangles are binned
 * first, then their indices are rewritten cell by cell; vertices stay where they are.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/render/Mesh.h"

namespace engine {

void Mesh::SplitIntoChunks(float cellSize) {
  // Written as !(cellSize > 0) so that NaN is turned away too.
  if (_subMeshes.size() != 1 || _subMeshes[0].topology != MeshTopology::Triangles || !(cellSize > 0)) return;
  const SubMeshDescriptor& sub = _subMeshes[0];
  const int start = sub.indexStart, count = sub.indexCount - sub.indexCount % 3;
  if (count <= 0) return;
  // Each triangle goes to the cell of its centroid, cells in row order.
  std::map<std::pair<long long, long long>, std::vector<int>> cells;
  for (int t = 0; t < count; t += 3) {
    Vector3 centre;
    for (int k = 0; k < 3; ++k) {
      const std::size_t v = static_cast<std::size_t>(_indices[start + t + k]) + sub.baseVertex;
      if (v >= _vertices.size()) return;  // leave a mesh with broken indices as it is
      centre = centre + _vertices[v];
    }
    centre = centre / 3.0f;
    // The floor keeps negative cells apart: with cellSize 10, a centroid at x = -3, z = 25 gets
    // key {2, -1}, where truncation would put it in column 0.
    cells[{static_cast<long long>(std::floor(centre.z / cellSize)), static_cast<long long>(std::floor(centre.x / cellSize))}]
        .push_back(t);
  }
  std::vector<std::uint32_t> ordered(_indices.begin() + start, _indices.begin() + start + count);
  std::vector<Chunk> chunks;
  int at = 0;
  for (const auto& [cell, triangles] : cells) {
    Chunk chunk;
    chunk.indexStart = start + at;
    bool first = true;
    for (int t : triangles) {
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t index = _indices[start + t + k];
        ordered[at++] = index;
        const Vector3& p = _vertices[static_cast<std::size_t>(index) + sub.baseVertex];
        // Starting from the first corner keeps the origin out of the box.
        if (first) chunk.bounds = Bounds(p, Vector3::zero()), first = false;
        else chunk.bounds.Encapsulate(p);
      }
    }
    chunk.indexCount = at - (chunk.indexStart - start);
    chunks.push_back(chunk);
  }
  std::copy(ordered.begin(), ordered.end(), _indices.begin() + start);
  Touch();
  _chunks = std::move(chunks);
}

}  // namespace engine
