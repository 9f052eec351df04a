/*
 * Gathers a graphic's vertices and triangle indices in one private mesh, then copies them out
 * without the bad triangles. Clear starts a new shape, the add calls append to it, and FillMesh
 * leaves the gathered data as it is, so it can run again after more is added.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void VertexHelper::Clear() {
  _mesh.vertices.clear();
  _mesh.indices.clear();
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, const Vector4& uv0, const Vector4& uv1,
                           const Vector4& uv2, const Vector4& uv3, const Vector3& normal, const Vector4& tangent) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  v.uv1 = uv1;
  v.uv2 = uv2;
  v.uv3 = uv3;
  v.normal = normal;
  v.tangent = tangent;
  _mesh.vertices.push_back(v);
}

// Takes all three indices or none, so the list's length stays a multiple of three, as FillMesh's
// steps expect.
void VertexHelper::AddTriangle(int idx0, int idx1, int idx2) {
  // Vertices may come after the triangles that name them; indices are checked when filling.
  if (idx0 < 0 || idx1 < 0 || idx2 < 0) {
    Log::Error("UI mesh triangle with a negative vertex index");
    return;
  }
  _mesh.indices.push_back(static_cast<std::uint32_t>(idx0));
  _mesh.indices.push_back(static_cast<std::uint32_t>(idx1));
  _mesh.indices.push_back(static_cast<std::uint32_t>(idx2));
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
  // Vertices go over even when no kept triangle names them, so the indices need no renumbering.
  mesh.vertices = _mesh.vertices;
  mesh.indices.clear();
  mesh.indices.reserve(_mesh.indices.size());
  const auto n = static_cast<std::uint32_t>(_mesh.vertices.size());
  for (std::size_t t = 0; t + 2 < _mesh.indices.size(); t += 3) {
    const std::uint32_t* tri = &_mesh.indices[t];
    if (tri[0] >= n || tri[1] >= n || tri[2] >= n) {
      const std::uint32_t bad = tri[0] >= n ? tri[0] : tri[1] >= n ? tri[1] : tri[2];
      Log::Error("UI mesh triangle names vertex " + std::to_string(bad) + " of " + std::to_string(n));
      continue;
    }
    mesh.indices.insert(mesh.indices.end(), tri, tri + 3);
  }
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  // Read before the corners go in: with 4 vertices present, the triangles are (4, 5, 6) and (6, 7,
  // 4).
  const int start = currentVertCount();
  for (const auto& v : quad) AddVert(v);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

// An index out of range leaves the caller's vertex as it was.
void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
  if (index >= 0 && index < currentVertCount()) vertex = _mesh.vertices[static_cast<std::size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
  if (index >= 0 && index < currentVertCount()) _mesh.vertices[static_cast<std::size_t>(index)] = vertex;
}

}  // namespace engine
