/*
 * Lays out vertex streams from attribute descriptors, holds indices in one of two widths and
 * checks sub-mesh ranges against both. Vertex and index buffers are sized first, then filled
 * through the spans, and sub-meshes are set last, because their check reads the indices already
 * written. The attribute queries all go through one lookup table indexed by channel.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

void MeshData::SetVertexBufferParams(int vertexCount,
                                     std::span<const VertexAttributeDescriptor> attributes) {
  if (vertexCount < 0) throw std::invalid_argument("vertex count must not be negative");
  // Everything is built in locals and moved into the members at the end, so a throw on the way
  // leaves the old layout and data whole.
  std::array<Placement, kVertexAttributeCount> placements{};
  for (const auto& desc : attributes) {
    const int channel = static_cast<int>(desc.attribute);
    if (channel < 0 || channel >= kVertexAttributeCount)
      throw std::invalid_argument("unknown vertex attribute");
    // A stream of -1 marks a channel not yet placed, so any other value means an earlier
    // descriptor took it.
    if (placements[channel].stream >= 0)
      throw std::invalid_argument(std::string("vertex attribute given twice: ") + ToString(desc.attribute));
    if (desc.dimension < 1 || desc.dimension > 4)
      throw std::invalid_argument(std::string("dimension must be 1 to 4: ") + ToString(desc.attribute));
    if (desc.stream < 0 || desc.stream >= kMaxVertexStreams)
      throw std::invalid_argument(std::string("stream must be 0 to 3: ") + ToString(desc.attribute));
    const int size = FormatSize(desc.format);
    if (size == 0) throw std::invalid_argument("unknown vertex attribute format");
    // GPUs fetch vertex elements in 4-byte units.
    if ((size * desc.dimension) % 4 != 0)
      throw std::invalid_argument(std::string("element size must be a multiple of 4 bytes: ") +
                                  ToString(desc.attribute));
    placements[channel] = Placement{desc.stream, 0, desc.format, desc.dimension};
  }

  std::array<int, kMaxVertexStreams> strides{};
  std::vector<VertexAttributeDescriptor> ordered;
  for (int stream = 0; stream < kMaxVertexStreams; ++stream) {
    // Walking channels in enum order makes the layout independent of the order of the descriptors.
    // Two attributes of three Float32 values in one stream get offsets 0 and 12, and the stride
    // ends at 24.
    for (int channel = 0; channel < kVertexAttributeCount; ++channel) {
      Placement& p = placements[channel];
      if (p.stream != stream) continue;
      p.offset = strides[stream];
      strides[stream] += FormatSize(p.format) * p.dimension;
      ordered.push_back({static_cast<VertexAttribute>(channel), p.format, p.dimension, stream});
    }
  }

  std::array<std::vector<std::uint8_t>, kMaxVertexStreams> streams;
  for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    streams[stream].assign(static_cast<std::size_t>(vertexCount) * strides[stream], 0);

  _vertexCount = vertexCount;
  _attributes = std::move(ordered);
  _placements = placements;
  _strides = strides;
  _streams = std::move(streams);
}

void MeshData::SetIndexBufferParams(int indexCount, IndexFormat format) {
  if (indexCount < 0) throw std::invalid_argument("index count must not be negative");
  _indexFormat = format;
  // Only the vector of the current width holds indices; the other is emptied, and indexCount() and
  // GetIndex() pick by _indexFormat.
  if (format == IndexFormat::UInt16) {
    _indices32.clear();
    _indices16.assign(static_cast<std::size_t>(indexCount), 0);
  } else {
    _indices16.clear();
    _indices32.assign(static_cast<std::size_t>(indexCount), 0);
  }
}

int MeshData::vertexBufferCount() const {
  int count = 0;
  // Gaps count: with streams 0 and 2 in use the result is 3, and stream 1 has stride 0 and no
  // bytes.
  for (const auto& desc : _attributes) count = std::max(count, desc.stream + 1);
  return count;
}

int MeshData::GetVertexBufferStride(int stream) const {
  if (stream < 0 || stream >= kMaxVertexStreams) return 0;
  return _strides[stream];
}

// Returns null both for a value outside the enum and for a channel the layout lacks; the queries
// below turn that into their defaults.
const MeshData::Placement* MeshData::Find(VertexAttribute attribute) const {
  const int channel = static_cast<int>(attribute);
  if (channel < 0 || channel >= kVertexAttributeCount) return nullptr;
  const Placement& p = _placements[channel];
  return p.stream >= 0 ? &p : nullptr;
}

bool MeshData::HasVertexAttribute(VertexAttribute attribute) const { return Find(attribute) != nullptr; }

int MeshData::GetVertexAttributeDimension(VertexAttribute attribute) const {
  const Placement* p = Find(attribute);
  return p ? p->dimension : 0;
}

VertexAttributeFormat MeshData::GetVertexAttributeFormat(VertexAttribute attribute) const {
  const Placement* p = Find(attribute);
  // Float32 is also the answer for an absent attribute, so only HasVertexAttribute tells the two
  // apart.
  return p ? p->format : VertexAttributeFormat::Float32;
}

int MeshData::GetVertexAttributeStream(VertexAttribute attribute) const {
  const Placement* p = Find(attribute);
  return p ? p->stream : -1;
}

int MeshData::GetVertexAttributeOffset(VertexAttribute attribute) const {
  const Placement* p = Find(attribute);
  return p ? p->offset : -1;
}

// The span points into the stream's own storage, so it must not be used after
// SetVertexBufferParams or Clear.
std::span<std::uint8_t> MeshData::GetVertexData(int stream) {
  if (stream < 0 || stream >= kMaxVertexStreams) return {};
  return _streams[stream];
}

std::span<const std::uint8_t> MeshData::GetVertexData(int stream) const {
  if (stream < 0 || stream >= kMaxVertexStreams) return {};
  return _streams[stream];
}

int MeshData::indexCount() const {
  return static_cast<int>(_indexFormat == IndexFormat::UInt16 ? _indices16.size() : _indices32.size());
}

std::span<std::uint16_t> MeshData::GetIndexData16() {
  if (_indexFormat != IndexFormat::UInt16) throw std::logic_error("index buffer holds 32-bit indices");
  return _indices16;
}

std::span<std::uint32_t> MeshData::GetIndexData32() {
  if (_indexFormat != IndexFormat::UInt32) throw std::logic_error("index buffer holds 16-bit indices");
  return _indices32;
}

std::span<const std::uint16_t> MeshData::GetIndexData16() const {
  // Reuses the width check of the non-const overload, which changes nothing itself.
  return const_cast<MeshData*>(this)->GetIndexData16();
}

std::span<const std::uint32_t> MeshData::GetIndexData32() const {
  return const_cast<MeshData*>(this)->GetIndexData32();
}

std::uint32_t MeshData::GetIndex(int position) const {
  // at() throws std::out_of_range past the end; a negative position converts to a huge one and
  // throws as well.
  return _indexFormat == IndexFormat::UInt16 ? _indices16.at(position) : _indices32.at(position);
}

void MeshData::SetSubMeshCount(int count) {
  if (count < 0) throw std::invalid_argument("sub-mesh count must not be negative");
  // Growing keeps the existing sub-meshes and appends default ones; shrinking drops those at the
  // end.
  _subMeshes.resize(static_cast<std::size_t>(count));
}

void MeshData::SetSubMesh(int index, const SubMeshDescriptor& desc, MeshUpdateFlags flags) {
  if (index < 0 || index >= subMeshCount()) throw std::out_of_range("sub-mesh index out of range");
  // Summed in 64 bits, since a start and a count near the int limit would overflow before the
  // comparison.
  const long long end = static_cast<long long>(desc.indexStart) + desc.indexCount;
  if (desc.indexStart < 0 || desc.indexCount < 0 || end > indexCount())
    throw std::out_of_range("sub-mesh index range outside the index buffer");
  if (!HasFlag(flags, MeshUpdateFlags::DontValidateIndices)) {
    for (int i = desc.indexStart; i < end; ++i) {
      // The base vertex may be negative: index 5 with base -2 names vertex 3, while index 1 with
      // the same base gives -1 and is refused.
      const long long vertex = static_cast<long long>(GetIndex(i)) + desc.baseVertex;
      if (vertex < 0 || vertex >= _vertexCount)
        throw std::out_of_range("sub-mesh index names no vertex");
    }
  }
  _subMeshes[index] = desc;
}

const SubMeshDescriptor& MeshData::GetSubMesh(int index) const { return _subMeshes.at(index); }

// Leaves the state of a new object: no vertices, 16-bit indices and one default sub-mesh rather
// than none.
void MeshData::Clear() { *this = MeshData(); }

}  // namespace engine
