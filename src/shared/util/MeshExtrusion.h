#pragma once

#include <array>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace Talvik::Shared {

// Turns a flat area mesh into a vertical wall standing on its outline (the edges that
// belong to one triangle only), used as a collision wall.
class MeshExtrusion {
 public:
  static constexpr float DefaultTopExtrusion = 150.0f;
  static constexpr float DefaultBottomExtrusion = 50.0f;

  struct Edge {
    std::array<int, 2> VertexIndex{};  // in the winding order of the triangle that made it
    std::array<int, 2> FaceIndex{};    // both equal while the edge has one triangle
  };
  using TriangleSet = std::unordered_set<int>;

  // Every edge of the triangles, in creation order; a triangle outside the given set is
  // skipped, and so is one naming a vertex the mesh does not have.
  static std::vector<Edge> BuildEdges(int vertexCount, std::span<const int> triangleArray,
                                      const TriangleSet* validGreenTriangleIndices = nullptr);
  // The outline: edges with one triangle, in creation order.
  static std::vector<Edge> BuildManifoldEdges(const engine::Mesh& mesh,
                                              const TriangleSet* validGreenTriangleIndices = nullptr);

  // Overwrites extrudedMesh with the wall from bottomExtrusion below to topExtrusion above
  // the outline (and both caps when asked), named after the source plus "_extruded".
  static void ExtrudeMesh(const engine::Mesh& srcMesh, engine::Mesh& extrudedMesh, float topExtrusion,
                          float bottomExtrusion, bool invertFaces, bool addCapFaces);

  // Extrudes into the target's mesh filter (faces inverted, no caps) and makes the result
  // its collision mesh; a target without both is left unchanged.
  static void ExtrudeEdgeMesh(const engine::Mesh& mesh, engine::GameObject& target, float topExtrusion,
                              float bottomExtrusion);
};

}  // namespace Talvik::Shared
