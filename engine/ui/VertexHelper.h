#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Vector4 tangent{1, 0, 0, -1};
  Color32 color{255, 255, 255, 255};
  Vector4 uv0, uv1, uv2, uv3;
};

// What a graphic draws: vertices in its rect's local space and triangle indices. Device-free;
// the render layer draws it in the UI phase.
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// Collects a graphic's vertices and triangles while it populates its mesh.
class VertexHelper {
 public:
  void Clear();
  int currentVertCount() const { return static_cast<int>(_mesh.vertices.size()); }
  int currentIndexCount() const { return static_cast<int>(_mesh.indices.size()); }

  void AddVert(const Vector3& position, Color32 color, const Vector4& uv0, const Vector4& uv1 = {},
               const Vector4& uv2 = {}, const Vector4& uv3 = {}, const Vector3& normal = {0, 0, -1},
               const Vector4& tangent = {1, 0, 0, -1});
  void AddVert(const UIVertex& vertex) { _mesh.vertices.push_back(vertex); }
  // Indices may name vertices added later; a triangle naming a vertex that never comes is
  // dropped, with an error, when the mesh is filled.
  void AddTriangle(int idx0, int idx1, int idx2);
  // Four corners in order; two triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  void PopulateUIVertex(UIVertex& vertex, int index) const;
  void SetUIVertex(const UIVertex& vertex, int index);

  void FillMesh(UIMesh& mesh) const;

 private:
  UIMesh _mesh;
};

}  // namespace engine
