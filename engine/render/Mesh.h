#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/MeshData.h"
#include "engine/render/SubMeshDescriptor.h"
#include "engine/render/VertexAttribute.h"

namespace engine {

struct BoneWeight1 {
  int boneIndex = 0;
  float weight = 0.0f;
};

// Scene-side mesh data, CPU readable, no GPU objects. Several users (filters,
// colliders) hold one mesh through std::shared_ptr and see each change; the
// version number tells devices when to upload again.
//
// Every present vertex channel holds vertexCount() entries. Indices are stored
// relative to their sub-mesh's base vertex; every index names a vertex.
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // Changes with every modification.
  std::uint64_t version() const { return _version; }

  int vertexCount() const { return _vertexCount; }

  // Setting positions of another count resizes the other channels (new
  // entries are zero) and drops the bone weights; fewer positions than the
  // indices name logs an error and changes nothing.
  const std::vector<Vector3>& vertices() const { return _vertices; }
  void SetVertices(std::vector<Vector3> vertices);

  // The other channels take vertexCount() entries, or none to remove the
  // channel; another count logs an error and changes nothing.
  const std::vector<Vector3>& normals() const { return _normals; }
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector4>& tangents() const { return _tangents; }
  void SetTangents(std::vector<Vector4> tangents);
  const std::vector<Color>& colors() const { return _colors; }
  void SetColors(std::vector<Color> colors);
  std::vector<Color32> colors32() const;
  void SetColors32(const std::vector<Color32>& colors);

  // Texture coordinates 0 to 7, read with as many components as asked for
  // (missing ones are 0). The channel keeps the dimension it was set with.
  std::vector<Vector2> uv() const { return GetUVs2(0); }
  void GetUVs(int channel, std::vector<Vector2>& uvs) const { uvs = GetUVs2(channel); }
  void GetUVs(int channel, std::vector<Vector3>& uvs) const;
  void GetUVs(int channel, std::vector<Vector4>& uvs) const;
  void SetUVs(int channel, const std::vector<Vector2>& uvs);
  void SetUVs(int channel, const std::vector<Vector3>& uvs);
  void SetUVs(int channel, const std::vector<Vector4>& uvs);

  // The vertex layout: channel, format, dimension and stream of each present
  // channel, in VertexAttribute order.
  std::vector<VertexAttributeDescriptor> GetVertexAttributes() const;
  bool HasVertexAttribute(VertexAttribute attribute) const;
  int GetVertexAttributeDimension(VertexAttribute attribute) const;  // 0 when absent
  VertexAttributeFormat GetVertexAttributeFormat(VertexAttribute attribute) const;
  int GetVertexAttributeStream(VertexAttribute attribute) const;  // -1 when absent

  // 32-bit indices are needed from 65,536 vertices on; switching to 16 bits
  // while an index above 65,535 exists logs an error and changes nothing.
  IndexFormat indexFormat() const { return _indexFormat; }
  void SetIndexFormat(IndexFormat format);

  int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
  // New sub-meshes are empty triangle lists; the index buffer is kept.
  void SetSubMeshCount(int count);
  SubMeshDescriptor GetSubMesh(int index) const;
  MeshTopology GetTopology(int subMesh) const;
  // The sub-mesh's indices, with its base vertex added when asked.
  std::vector<int> GetIndices(int subMesh, bool applyBaseVertex = true) const;
  // Replaces one sub-mesh's indices. An index (plus baseVertex) that names no
  // vertex, or one above 65,535 with 16-bit indices, logs an error and changes
  // nothing. With calculateBounds the bounds are recalculated.
  void SetIndices(std::span<const int> indices, MeshTopology topology, int subMesh,
                  bool calculateBounds = true, int baseVertex = 0);
  // Triangle indices of every triangle sub-mesh, base vertices added.
  std::vector<int> triangles() const;
  void SetTriangles(std::span<const int> triangles, int subMesh, bool calculateBounds = true,
                    int baseVertex = 0) {
    SetIndices(triangles, MeshTopology::Triangles, subMesh, calculateBounds, baseVertex);
  }
  // The whole index buffer as stored (sub-mesh relative), CPU readable.
  const std::vector<std::uint32_t>& indexBuffer() const { return _indices; }

  const Bounds& bounds() const { return _bounds; }
  void SetBounds(const Bounds& bounds);

  // Spatial chunks of a large one-sub-mesh triangle mesh (terrain), so that a renderer draws
  // only the chunks in view: SplitIntoChunks orders the triangles by square cells of
  // cellSize metres across x and z (same vertices, same triangles) and keeps each cell's run
  // of the index buffer with the bounds of its triangles. Any later edit drops the chunks.
  struct Chunk {
    int indexStart = 0;
    int indexCount = 0;
    Bounds bounds;
  };
  void SplitIntoChunks(float cellSize);
  const std::vector<Chunk>& chunks() const { return _chunks; }

  void RecalculateBounds();
  // Area-weighted normals of the triangles around each vertex; a vertex in no
  // triangle gets the zero vector.
  void RecalculateNormals();
  // Tangents from the normals and texture coordinates 0 (w = +1 or -1 for the
  // handedness of the bitangent). Where the coordinates give no direction the
  // tangent is any direction perpendicular to the normal.
  void RecalculateTangents();
  // Tangents for the top-down mapping (u, v) = (x, z) of the positions against
  // the normals of the triangles, leaving the mesh's own normals and texture
  // coordinates as they are: the tangents of CalculateTangents(
  // CalculateNormals(), (x, z) of each vertex), in one pass over the triangles.
  void RecalculatePlanarTangents();
  // The same computations on the mesh's triangles without changing the mesh.
  std::vector<Vector3> CalculateNormals() const;
  std::vector<Vector4> CalculateTangents(std::span<const Vector3> normals,
                                         std::span<const Vector2> uvs) const;

  const std::vector<std::uint8_t>& GetBonesPerVertex() const { return _bonesPerVertex; }
  const std::vector<BoneWeight1>& GetAllBoneWeights() const { return _boneWeights; }
  void SetBoneWeights(std::vector<std::uint8_t> bonesPerVertex, std::vector<BoneWeight1> weights);

  void Clear();

  // Converts the writable data into this mesh (vertex channels, index buffer,
  // sub-meshes) and clears the data. Without DontRecalculateBounds in `flags`
  // the bounds are recalculated. Throws std::out_of_range, leaving the mesh
  // unchanged, when a sub-mesh names a vertex the data does not have.
  static void ApplyAndDisposeWritableMeshData(MeshData& data, Mesh& mesh,
                                              MeshUpdateFlags flags = MeshUpdateFlags::Default);

 private:
  std::vector<Vector2> GetUVs2(int channel) const;
  template <class V>
  void SetUVChannel(int channel, const std::vector<V>& uvs, int dimension);
  bool CheckChannelCount(std::size_t count, const char* channel) const;
  void SetLayout(VertexAttribute attribute, bool present, VertexAttributeFormat format, int dimension);
  template <class Visit>
  void ForEachTriangle(Visit&& visit) const;
  template <class UvAt>
  void TangentsFrom(std::span<const Vector3> normals, UvAt uvAt, std::vector<Vector4>& out) const;
  void PlanarTangents(std::vector<Vector4>& out) const;
  void TangentsChanged();
  void Touch() {
    ++_version;
    _chunks.clear();
  }

  std::string _name;
  std::uint64_t _version = 0;
  int _vertexCount = 0;
  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Vector4> _tangents;
  std::vector<Color> _colors;
  std::array<std::vector<Vector4>, kMaxUVChannels> _uvs;
  std::array<std::optional<VertexAttributeDescriptor>, kVertexAttributeCount> _layout;
  IndexFormat _indexFormat = IndexFormat::UInt16;
  std::vector<std::uint32_t> _indices;
  std::vector<SubMeshDescriptor> _subMeshes = std::vector<SubMeshDescriptor>(1);
  Bounds _bounds{};
  std::vector<std::uint8_t> _bonesPerVertex;
  std::vector<BoneWeight1> _boneWeights;
  std::vector<Chunk> _chunks;
};

}  // namespace engine
