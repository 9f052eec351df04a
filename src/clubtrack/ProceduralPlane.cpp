/*
 * Builds a flat grid mesh whose four corners can be shifted, spreading each shift smoothly over
 * the whole sheet. Rebuild clamps the segment counts, gets a new mesh from StartMesh, computes
 * positions and texture coordinates in one pass, then joins neighbouring rows with two triangles
 * per cell.
 */
#include "src/clubtrack/ProceduralPlane.h"

#include <algorithm>
#include <vector>

#include "engine/render/Mesh.h"

namespace Talvik::GameModes::ClubTrack {

void ProceduralPlane::Rebuild() {
  _xSegments = std::max(_xSegments, MIN_X_SEGMENTS);
  _ySegments = std::max(_ySegments, MIN_Y_SEGMENTS);
  const int X = _xSegments, Y = _ySegments, C = X + 1;
  engine::Mesh& mesh = StartMesh("ProceduralPlaneMesh", C, Y + 1);

  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector2> uvs;
  positions.reserve(static_cast<std::size_t>(C * (Y + 1)));
  uvs.reserve(positions.capacity());
  for (int i = 0; i <= Y; ++i) {
    for (int j = 0; j <= X; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(X), v = static_cast<float>(i) / static_cast<float>(Y);
      // The four weights add up to 1: at u = 1, v = 1 only the top right offset counts, while the
      // centre takes a quarter of each.
      const engine::Vector2 p = engine::Vector2(-_width / 2 + u * _width, -_height / 2 + v * _height) +
                                _topRightOffset * (u * v) + _topLeftOffset * ((1 - u) * v) +
                                _bottomRightOffset * (u * (1 - v)) + _bottomLeftOffset * ((1 - u) * (1 - v));
      positions.emplace_back(p.x, p.y, 0.0f);
      uvs.emplace_back(u, v);
    }
  }
  std::vector<int> indices(static_cast<std::size_t>(X * Y * 6));
  for (int i = 1; i <= Y; ++i) {
    for (int j = 0; j < X; ++j) {
      // Cell j between rows i - 1 and i; a row has X cells but C = X + 1 vertices.
      int* e = &indices[static_cast<std::size_t>(6 * (j + (i - 1) * X))];
      e[0] = j + i * C, e[1] = j + i * C + 1, e[2] = j + (i - 1) * C;
      e[3] = j + (i - 1) * C, e[4] = j + i * C + 1, e[5] = j + (i - 1) * C + 1;
    }
  }
  mesh.Clear();
  mesh.SetVertices(std::move(positions));
  mesh.SetUVs(0, uvs);
  mesh.SetTriangles(indices, 0);
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
}

}  // namespace Talvik::GameModes::ClubTrack
