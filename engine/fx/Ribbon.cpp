/*
 * Turns a path into pairs of vertices, one on each side of every point, pushed out at right angles
 * to both the path and the line to the viewer. Everything is gathered in local arrays, then
 * replaces the contents of one long-lived mesh.
 */
#include "engine/fx/Ribbon.h"

#include <vector>

namespace engine {

void Ribbon::Build(std::span<const Vector3> points, std::span<const float> widths, float width, const Vector3* viewer) {
  _empty = points.size() < 2;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  if (!_empty) {
    vertices.reserve(points.size() * 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vector3 prev = points[i > 0 ? i - 1 : i];
      const Vector3 next = points[i + 1 < points.size() ? i + 1 : i];
      Vector3 along = next - prev;
      if (along.sqrMagnitude() < 1e-12f) along = Vector3::forward();
      const Vector3 toViewer = viewer ? (*viewer - points[i]) : Vector3::up();
      Vector3 side = Vector3::Cross(along, toViewer);
      // The cross product vanishes where the path runs straight at the viewer, so world up and
      // then a fixed right stand in to leave a length to normalize.
      if (side.sqrMagnitude() < 1e-12f) side = Vector3::Cross(along, Vector3::up());
      if (side.sqrMagnitude() < 1e-12f) side = Vector3::right();
      side = side.normalized() * (0.5f * (widths.size() == points.size() ? widths[i] : width));
      vertices.push_back(points[i] - side);
      vertices.push_back(points[i] + side);
      const float u = static_cast<float>(i) / static_cast<float>(points.size() - 1);
      uvs.emplace_back(u, 0.0f);
      uvs.emplace_back(u, 1.0f);
    }
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
      const int a = i * 2;
      // Segment 1 has a = 2 and uses vertices 2, 4, 3 and 3, 4, 5, sharing its first pair with
      // segment 0.
      triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
  }
  _mesh->Clear();
  _mesh->SetVertices(std::move(vertices));
  _mesh->SetUVs(0, std::move(uvs));
  _mesh->SetTriangles(triangles, 0);
}

}  // namespace engine
