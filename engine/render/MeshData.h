#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/SubMeshDescriptor.h"
#include "engine/render/VertexAttribute.h"

namespace engine {

// Writable mesh data: raw vertex streams laid out by attribute descriptors, an
// index buffer of 16- or 32-bit indices and the sub-mesh ranges. Filled by
// producers such as decoders and applied to a Mesh in one step
// (Mesh::ApplyAndDisposeWritableMeshData), which converts it to the mesh's arrays.
class MeshData {
 public:
  // Inside a stream the channels sit in VertexAttribute order, each at the end
  // of the one before. Throws std::invalid_argument for a channel given twice, a
  // dimension outside 1..4, a stream outside 0..3, an element size that is not
  // a multiple of 4 bytes or a negative count; the data is unchanged then.
  // The streams are cleared to zero.
  void SetVertexBufferParams(int vertexCount, std::span<const VertexAttributeDescriptor> attributes);
  // Throws std::invalid_argument for a negative count. The indices are cleared to zero.
  void SetIndexBufferParams(int indexCount, IndexFormat format);

  int vertexCount() const { return _vertexCount; }
  // Streams up to the highest one in use.
  int vertexBufferCount() const;
  int GetVertexBufferStride(int stream) const;
  const std::vector<VertexAttributeDescriptor>& GetVertexAttributes() const { return _attributes; }
  bool HasVertexAttribute(VertexAttribute attribute) const;
  int GetVertexAttributeDimension(VertexAttribute attribute) const;  // 0 when absent
  VertexAttributeFormat GetVertexAttributeFormat(VertexAttribute attribute) const;
  int GetVertexAttributeStream(VertexAttribute attribute) const;  // -1 when absent
  int GetVertexAttributeOffset(VertexAttribute attribute) const;  // -1 when absent

  std::span<std::uint8_t> GetVertexData(int stream);
  std::span<const std::uint8_t> GetVertexData(int stream) const;

  IndexFormat indexFormat() const { return _indexFormat; }
  int indexCount() const;
  // Throws std::logic_error when the buffer holds the other width.
  std::span<std::uint16_t> GetIndexData16();
  std::span<std::uint32_t> GetIndexData32();
  std::span<const std::uint16_t> GetIndexData16() const;
  std::span<const std::uint32_t> GetIndexData32() const;
  std::uint32_t GetIndex(int position) const;

  int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
  void SetSubMeshCount(int count);
  // Throws std::out_of_range for a sub-mesh index or an index range outside the
  // buffers, and, unless DontValidateIndices is given, for an index that does
  // not name a vertex.
  void SetSubMesh(int index, const SubMeshDescriptor& desc,
                  MeshUpdateFlags flags = MeshUpdateFlags::Default);
  const SubMeshDescriptor& GetSubMesh(int index) const;

  // Drops every buffer (what disposing the writable data does).
  void Clear();

 private:
  // Applying the data to a mesh takes its buffers over.
  friend class Mesh;

  struct Placement {
    int stream = -1;
    int offset = 0;
    VertexAttributeFormat format = VertexAttributeFormat::Float32;
    int dimension = 0;
  };
  const Placement* Find(VertexAttribute attribute) const;

  int _vertexCount = 0;
  std::vector<VertexAttributeDescriptor> _attributes;
  std::array<Placement, kVertexAttributeCount> _placements{};
  std::array<int, kMaxVertexStreams> _strides{};
  std::array<std::vector<std::uint8_t>, kMaxVertexStreams> _streams;
  IndexFormat _indexFormat = IndexFormat::UInt16;
  std::vector<std::uint16_t> _indices16;
  std::vector<std::uint32_t> _indices32;
  std::vector<SubMeshDescriptor> _subMeshes = std::vector<SubMeshDescriptor>(1);
};

}  // namespace engine
