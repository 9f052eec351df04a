/*
 * Builds a closed cylinder mesh from a grid of vertices wrapped round the y axis, sized by the
 * segment counts, radius and length. Rebuild clamps the counts, takes an empty mesh from
 * StartMesh, fills positions and texture coordinates row by row, then the triangles, and hands
 * them over before normals, bounds and tangents are derived.
 */
#include "src/clubtrack/ProceduralCylinder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace Talvik::GameModes::ClubTrack {

void ProceduralCylinder::Rebuild() {
  // The raised counts are written back to the fields, so a count of 0 reads as the minimum
  // afterwards and the divisions by R and H stay defined.
  _radialSegments = std::max(_radialSegments, MIN_RADIAL_SEGMENTS);
  _heightSegments = std::max(_heightSegments, MIN_HEIGHT_SEGMENTS);
  const int R = _radialSegments, H = _heightSegments, C = R + 1;
  engine::Mesh& mesh = StartMesh("ProceduralCylinderMesh", C, H + 1);
  const int V = C * (H + 1);

  std::vector<engine::Vector3> positions(static_cast<std::size_t>(V));
  std::vector<engine::Vector2> uvs(static_cast<std::size_t>(V));
  for (int i = 0; i <= H; ++i) {
    for (int j = 0; j <= R; ++j) {
      // The seam column repeats column 0's position with its own texture coordinate.
      const float a = j < R ? 2 * engine::Mathf::PI * static_cast<float>(j) / static_cast<float>(R) : 0.0f;
      const std::size_t v = static_cast<std::size_t>(j + i * C);
      positions[v] = engine::Vector3(_radius * std::cos(a), static_cast<float>(i) * _length / static_cast<float>(H),
                                     _radius * std::sin(a));
      uvs[v] = engine::Vector2(static_cast<float>(j) / static_cast<float>(R), static_cast<float>(i) / static_cast<float>(H));
    }
  }

  // The order is bottom cap, sides, top cap. With R = 8 and H = 2 that is 18 + 96 + 18 = 132
  // entries.
  std::vector<int> indices(static_cast<std::size_t>((R * H + R - 2) * 6));
  const int capEntries = 3 * (R - 2);
  for (int i = 1; i <= H; ++i) {
    for (int j = 0; j < R; ++j) {
      int* e = &indices[static_cast<std::size_t>(capEntries + 6 * (j + (i - 1) * R))];
      e[0] = j + i * C, e[1] = j + i * C + 1, e[2] = j + (i - 1) * C;
      e[3] = j + (i - 1) * C, e[4] = j + i * C + 1, e[5] = j + (i - 1) * C + 1;
    }
  }
  // Caps: a zig-zag strip over the ring, the top one wound the other way.
  const int T = V - C, topStart = capEntries + 6 * R * H;
  // Each step moves one end of the strip inward; R = 8 gives (7,0,1), (7,1,2), (6,7,2), (6,2,3),
  // (5,6,3), (5,3,4).
  int b = R - 1, c = 0, n = 1;
  for (int k = 0; k < R - 2; ++k) {
    if (k > 0) {
      if (k % 2 == 1) c = n, ++n;
      else c = b, --b;
    }
    int* bottom = &indices[static_cast<std::size_t>(3 * k)];
    bottom[0] = b, bottom[1] = c, bottom[2] = n;
    int* top = &indices[static_cast<std::size_t>(topStart + 3 * k)];
    top[0] = T + n, top[1] = T + c, top[2] = T + b;
  }

  mesh.SetVertices(std::move(positions));
  mesh.SetUVs(0, uvs);
  mesh.SetTriangles(indices, 0);
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  mesh.RecalculateTangents();
}

}  // namespace Talvik::GameModes::ClubTrack
