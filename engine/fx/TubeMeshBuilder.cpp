#include "engine/fx/TubeMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {

constexpr int MinEdges = 3;
// Below this squared length a step is treated as no step (repeated points).
constexpr float DegenerateSqr = 1e-12f;

bool Builds(int pointCount, int edgeCount) { return pointCount >= 2 && edgeCount >= MinEdges; }

// Any unit vector perpendicular to `t`.
Vector3 Perpendicular(const Vector3& t) {
  Vector3 side = Vector3::Cross(t, Vector3::up());
  if (side.sqrMagnitude() < DegenerateSqr) side = Vector3::Cross(t, Vector3::right());
  return side.normalized();
}

}  // namespace

int TubeMeshBuilder::VertexCount(int pointCount, int edgeCount) {
  return Builds(pointCount, edgeCount) ? pointCount * (edgeCount + 1) : 0;
}

int TubeMeshBuilder::IndexCount(int pointCount, int edgeCount) {
  return Builds(pointCount, edgeCount) ? (pointCount - 1) * edgeCount * 6 : 0;
}

std::shared_ptr<Mesh> TubeMeshBuilder::Build() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName("TubeMesh");

  const int n = static_cast<int>(_points.size());
  const int edges = edgeCount;
  if (Builds(n, edges)) {
    const int ring = edges + 1;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    vertices.reserve(static_cast<std::size_t>(n * ring));
    normals.reserve(vertices.capacity());
    uvs.reserve(vertices.capacity());

    // Tangent at each point: the mean direction of its two segments; repeated points take
    // their neighbours' direction, so a stalled ball does not pinch the tube.
    std::vector<Vector3> tangents(static_cast<std::size_t>(n));
    Vector3 last = Vector3::forward();
    for (int i = 0; i < n; ++i) {
      const Vector3 t = _points[std::min(i + 1, n - 1)] - _points[std::max(i - 1, 0)];
      if (t.sqrMagnitude() >= DegenerateSqr) last = t.normalized();
      tangents[i] = last;
    }
    for (int i = n - 1; i-- > 0;)  // leading repeated points
      if ((_points[std::min(i + 1, n - 1)] - _points[std::max(i - 1, 0)]).sqrMagnitude() < DegenerateSqr)
        tangents[i] = tangents[i + 1];

    // Rings carried along by parallel transport, so the tube does not twist on curves.
    Vector3 side = Perpendicular(tangents[0]);
    for (int i = 0; i < n; ++i) {
      const Vector3& t = tangents[i];
      side = side - t * Vector3::Dot(side, t);
      if (side.sqrMagnitude() < DegenerateSqr) side = Perpendicular(t);
      side = side.normalized();
      const Vector3 up = Vector3::Cross(t, side);
      const float u = static_cast<float>(i) / static_cast<float>(n - 1);
      for (int k = 0; k < ring; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(edges);
        const Vector3 normal = side * std::cos(angle) + up * std::sin(angle);
        vertices.push_back(_points[i] + normal * radius);
        normals.push_back(normal);
        uvs.emplace_back(u, static_cast<float>(k) / static_cast<float>(edges));
      }
    }

    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(IndexCount(n, edges)));
    for (int i = 0; i + 1 < n; ++i)
      for (int k = 0; k < edges; ++k) {
        const int a = i * ring + k, b = a + 1, c = a + ring, d = c + 1;
        triangles.insert(triangles.end(), {a, b, c, b, d, c});  // clockwise seen from outside
      }
    if (vertices.size() > 65535) mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(triangles, 0);
  }
  filter->SetSharedMesh(mesh);
  return mesh;
}

}  // namespace engine
