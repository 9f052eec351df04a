/*
 * Finds the outline of a triangle mesh and raises a wall on it. BuildEdges pairs the triangles
 * that meet at an edge, BuildManifoldEdges keeps the edges left with one triangle, and ExtrudeMesh
 * spans a quad for each of those between a lower and an upper copy of its vertices.
 * ExtrudeEdgeMesh runs this on a scene object and hands the result to its collider. No state is
 * kept between calls.
 */
#include "src/shared/util/MeshExtrusion.h"

#include "engine/core/GameObject.h"

#include <utility>

#include "engine/render/MeshFilter.h"
#include "src/shared/util/CollisionMesh.h"

namespace Talvik::Shared {

// Works in two passes, relying on neighbours of equal winding to walk their shared edge in
// opposite directions. The first stores edges running from a lower to a higher index, the second
// matches the descending ones against them. Triangles (0,1,2) and (2,1,3) share 1-2: the first
// pass stores {1,2} with faces {0,0}, then the second meets 2 to 1 in triangle 1 and makes the
// faces {0,1}.
std::vector<MeshExtrusion::Edge> MeshExtrusion::BuildEdges(int vertexCount, std::span<const int> triangleArray,
                                                           const TriangleSet* validGreenTriangleIndices) {
  std::vector<Edge> edges;
  if (triangleArray.size() < 3 || vertexCount <= 0) return edges;
  const int triangleCount = static_cast<int>(triangleArray.size() / 3);
  const auto vc = static_cast<std::size_t>(vertexCount);

  // Vertex numbers index `links` without a further check in both passes, so a bad one has to be
  // caught here.
  auto skipped = [&](int a) {
    if (validGreenTriangleIndices && !validGreenTriangleIndices->contains(a)) return true;
    for (int k = 0; k < 3; ++k) {
      int index = triangleArray[static_cast<std::size_t>(3 * a + k)];
      if (index < 0 || index >= vertexCount) return true;
    }
    return false;
  };

  // Heads of the per-vertex lists first, then one link per edge.
  std::vector<int> links(vc + triangleArray.size(), -1);
  edges.reserve(triangleArray.size());

  for (int a = 0; a < triangleCount; ++a) {
    if (skipped(a)) continue;
    int i1 = triangleArray[static_cast<std::size_t>(3 * a + 2)];
    for (int b = 0; b < 3; ++b) {
      int i2 = triangleArray[static_cast<std::size_t>(3 * a + b)];
      if (i1 < i2) {
        const int number = static_cast<int>(edges.size());
        edges.push_back(Edge{{i1, i2}, {a, a}});
        // Appending at the tail of the lower vertex's list lets the second pass try edges in
        // creation order.
        int* slot = &links[static_cast<std::size_t>(i1)];
        while (*slot != -1) slot = &links[vc + static_cast<std::size_t>(*slot)];
        *slot = number;
        links[vc + static_cast<std::size_t>(number)] = -1;
      }
      i1 = i2;
    }
  }

  for (int a = 0; a < triangleCount; ++a) {
    if (skipped(a)) continue;
    int i1 = triangleArray[static_cast<std::size_t>(3 * a + 2)];
    for (int b = 0; b < 3; ++b) {
      int i2 = triangleArray[static_cast<std::size_t>(3 * a + b)];
      if (i1 > i2) {
        bool found = false;
        for (int e = links[static_cast<std::size_t>(i2)]; e != -1; e = links[vc + static_cast<std::size_t>(e)]) {
          Edge& edge = edges[static_cast<std::size_t>(e)];
          // An edge whose faces already differ is full, so a further descending triangle on it
          // gets an entry of its own.
          if (edge.VertexIndex[1] == i1 && edge.FaceIndex[0] == edge.FaceIndex[1]) {
            edge.FaceIndex[1] = a;
            found = true;
            break;
          }
        }
        if (!found) edges.push_back(Edge{{i1, i2}, {a, a}});
      }
      i1 = i2;
    }
  }
  return edges;
}

std::vector<MeshExtrusion::Edge> MeshExtrusion::BuildManifoldEdges(const engine::Mesh& mesh,
                                                                   const TriangleSet* validGreenTriangleIndices) {
  std::vector<int> triangles = mesh.triangles();
  std::vector<Edge> outline;
  for (const Edge& edge : BuildEdges(mesh.vertexCount(), triangles, validGreenTriangleIndices))
    if (edge.FaceIndex[0] == edge.FaceIndex[1]) outline.push_back(edge);
  return outline;
}

void MeshExtrusion::ExtrudeMesh(const engine::Mesh& srcMesh, engine::Mesh& extrudedMesh, float topExtrusion,
                                float bottomExtrusion, bool invertFaces, bool addCapFaces) {
  const std::vector<Edge> edges = BuildManifoldEdges(srcMesh);
  const std::vector<engine::Vector3>& source = srcMesh.vertices();
  std::vector<engine::Vector2> sourceUv = srcMesh.uv();
  // Pads missing coordinates, so the cap loop can index by vertex.
  sourceUv.resize(source.size());
  const std::vector<int> sourceTriangles = srcMesh.triangles();

  const std::size_t E = edges.size();
  const std::size_t V = source.size();
  const std::size_t N = sourceTriangles.size();
  const engine::Vector3 steps[2] = {{0.0f, -bottomExtrusion, 0.0f}, {0.0f, topExtrusion, 0.0f}};

  // Cap space is reserved even without caps: a square of two triangles (V 4, E 4, N 6) takes 24
  // vertices and 36 indices, 24 of those for the wall. Unused indices stay 0 and form triangles
  // without area.
  std::vector<engine::Vector3> vertices(4 * E + 2 * V);
  std::vector<engine::Vector2> uvs(vertices.size());
  std::vector<int> triangles(6 * E + 2 * N, 0);

  for (std::size_t s = 0; s < 2; ++s) {
    for (std::size_t e = 0; e < E; ++e) {
      // The lower ring comes first, then the upper: with E = 4, edge 2 owns vertices 4 and 5
      // below, 12 and 13 above.
      const std::size_t k = 2 * E * s + 2 * e;
      const float u = e == 0 ? 1.0f : static_cast<float>(e) / static_cast<float>(E);
      vertices[k] = source[static_cast<std::size_t>(edges[e].VertexIndex[0])] + steps[s];
      vertices[k + 1] = source[static_cast<std::size_t>(edges[e].VertexIndex[1])] + steps[s];
      uvs[k] = uvs[k + 1] = engine::Vector2(u, static_cast<float>(s));
    }
  }
  if (addCapFaces) {
    for (std::size_t i = 0; i < V; ++i) {
      vertices[4 * E + i] = source[i] + steps[0];
      vertices[4 * E + V + i] = source[i] + steps[1];
      uvs[4 * E + i] = uvs[4 * E + V + i] = sourceUv[i];
    }
  }

  const int n = static_cast<int>(2 * E);
  for (std::size_t e = 0; e < E; ++e) {
    const int b = 2 * static_cast<int>(e);
    int* t = &triangles[6 * e];
    // With E = 4, edge 1 yields (2, 10, 3) and (10, 11, 3).
    t[0] = b, t[1] = n + b, t[2] = b + 1;
    t[3] = n + b, t[4] = n + b + 1, t[5] = b + 1;
  }
  if (addCapFaces) {
    const int capA = static_cast<int>(4 * E);
    const int capB = static_cast<int>(4 * E + V);
    for (std::size_t t = 0; t + 2 < N; t += 3) {
      const int i0 = sourceTriangles[t], i1 = sourceTriangles[t + 1], i2 = sourceTriangles[t + 2];
      int* a = &triangles[6 * E + t];
      // The lower cap keeps the source winding, merely rotated, while the upper one reverses it,
      // so the two face opposite ways.
      a[0] = i1 + capA, a[1] = i2 + capA, a[2] = i0 + capA;
      int* r = &triangles[6 * E + N + t];
      r[0] = i0 + capB, r[1] = i2 + capB, r[2] = i1 + capB;
    }
  }
  if (invertFaces)
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t], triangles[t + 1]);

  extrudedMesh.Clear();
  extrudedMesh.SetName(srcMesh.name() + "_extruded");
  // The count includes the cap slots, used or not.
  if (vertices.size() > 65535) extrudedMesh.SetIndexFormat(engine::IndexFormat::UInt32);
  extrudedMesh.SetVertices(std::move(vertices));
  extrudedMesh.SetUVs(0, uvs);
  extrudedMesh.SetTriangles(triangles, 0);
  extrudedMesh.RecalculateNormals();
}

void MeshExtrusion::ExtrudeEdgeMesh(const engine::Mesh& mesh, engine::GameObject& target, float topExtrusion,
                                    float bottomExtrusion) {
  auto* filter = target.GetComponent<engine::MeshFilter>();
  if (!filter || !CollisionMesh::HasCollider(target)) return;
  const std::shared_ptr<engine::Mesh>& wall = filter->mesh();
  // The filter's mesh is overwritten in place, so this must precede handing the same mesh to the
  // collider.
  ExtrudeMesh(mesh, *wall, topExtrusion, bottomExtrusion, true, false);
  CollisionMesh::Assign(target, wall);
}

}  // namespace Talvik::Shared
