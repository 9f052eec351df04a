#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::uint32_t kMax16BitIndex = 65535;

std::uint8_t ToByte(float value) {
  if (!(value > 0.0f)) return 0;  // also NaN
  if (value >= 1.0f) return 255;
  return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

template <int Dimension, class T, class Make>
void ReadFloats(const std::uint8_t* base, int stride, float defaultW, Make make, std::vector<T>& out) {
  for (std::size_t v = 0; v < out.size(); ++v) {
    float c[4] = {0.0f, 0.0f, 0.0f, defaultW};
    std::memcpy(c, base + v * stride, sizeof(float) * Dimension);
    out[v] = make(c);
  }
}

// Components of one channel of the writable data as floats; components the
// channel lacks are 0, the fourth one `defaultW`.
template <class T, class Make>
std::vector<T> ReadChannel(const MeshData& data, const VertexAttributeDescriptor& desc, float defaultW,
                           Make make) {
  const int count = data.vertexCount();
  std::vector<T> out(static_cast<std::size_t>(count));
  if (count == 0) return out;  // no stream bytes to point into
  const auto bytes = data.GetVertexData(desc.stream);
  const int stride = data.GetVertexBufferStride(desc.stream);
  const std::uint8_t* base = bytes.data() + data.GetVertexAttributeOffset(desc.attribute);
  if (desc.format == VertexAttributeFormat::Float32) {
    // Fixed-size copies: this runs once per vertex and channel of every decoded mesh.
    switch (desc.dimension) {
      case 1: ReadFloats<1>(base, stride, defaultW, make, out); return out;
      case 2: ReadFloats<2>(base, stride, defaultW, make, out); return out;
      case 3: ReadFloats<3>(base, stride, defaultW, make, out); return out;
      default: ReadFloats<4>(base, stride, defaultW, make, out); return out;
    }
  }
  const int size = FormatSize(desc.format);
  for (int v = 0; v < count; ++v) {
    float c[4] = {0.0f, 0.0f, 0.0f, defaultW};
    const std::uint8_t* element = base + static_cast<std::size_t>(v) * stride;
    for (int k = 0; k < desc.dimension; ++k) c[k] = ReadComponent(element + k * size, desc.format);
    out[v] = make(c);
  }
  return out;
}

}  // namespace

bool Mesh::CheckChannelCount(std::size_t count, const char* channel) const {
  if (count == 0 || count == static_cast<std::size_t>(_vertexCount)) return true;
  Log::Error(std::string("Mesh.") + channel + " needs " + std::to_string(_vertexCount) +
             " entries, one per vertex; got " + std::to_string(count) + ".");
  return false;
}

void Mesh::SetLayout(VertexAttribute attribute, bool present, VertexAttributeFormat format, int dimension) {
  auto& slot = _layout[static_cast<int>(attribute)];
  if (!present) {
    slot.reset();
    return;
  }
  const int stream = slot ? slot->stream : 0;
  slot = VertexAttributeDescriptor{attribute, format, dimension, stream};
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  if (vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    Log::Error("Mesh.vertices: too many vertices.");
    return;
  }
  const int count = static_cast<int>(vertices.size());
  if (count != _vertexCount) {
    for (const auto& sub : _subMeshes) {
      for (int i = 0; i < sub.indexCount; ++i) {
        const long long vertex = static_cast<long long>(_indices[sub.indexStart + i]) + sub.baseVertex;
        if (vertex >= count) {
          Log::Error("Mesh.vertices: the indices name more vertices than the new array has.");
          return;
        }
      }
    }
    auto resize = [count](auto& channel) {
      if (!channel.empty()) channel.resize(static_cast<std::size_t>(count));
    };
    resize(_normals);
    resize(_tangents);
    resize(_colors);
    for (auto& uvs : _uvs) resize(uvs);
    if (!_bonesPerVertex.empty()) {
      _bonesPerVertex.clear();
      _boneWeights.clear();
    }
  }
  _vertexCount = count;
  _vertices = std::move(vertices);
  SetLayout(VertexAttribute::Position, count > 0, VertexAttributeFormat::Float32, 3);
  if (count == 0) {
    for (int channel = 0; channel < kVertexAttributeCount; ++channel) _layout[channel].reset();
  }
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!CheckChannelCount(normals.size(), "normals")) return;
  _normals = std::move(normals);
  SetLayout(VertexAttribute::Normal, !_normals.empty(), VertexAttributeFormat::Float32, 3);
  Touch();
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
  if (!CheckChannelCount(tangents.size(), "tangents")) return;
  _tangents = std::move(tangents);
  SetLayout(VertexAttribute::Tangent, !_tangents.empty(), VertexAttributeFormat::Float32, 4);
  Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
  if (!CheckChannelCount(colors.size(), "colors")) return;
  _colors = std::move(colors);
  SetLayout(VertexAttribute::Color, !_colors.empty(), VertexAttributeFormat::Float32, 4);
  Touch();
}

std::vector<Color32> Mesh::colors32() const {
  std::vector<Color32> out;
  out.reserve(_colors.size());
  for (const Color& c : _colors) out.push_back(Color32{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
  return out;
}

void Mesh::SetColors32(const std::vector<Color32>& colors) {
  if (!CheckChannelCount(colors.size(), "colors32")) return;
  _colors.clear();
  _colors.reserve(colors.size());
  for (const Color32& c : colors) _colors.push_back(Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
  SetLayout(VertexAttribute::Color, !_colors.empty(), VertexAttributeFormat::UNorm8, 4);
  Touch();
}

std::vector<Vector2> Mesh::GetUVs2(int channel) const {
  std::vector<Vector2> out;
  if (channel < 0 || channel >= kMaxUVChannels) return out;
  out.reserve(_uvs[channel].size());
  for (const Vector4& uv : _uvs[channel]) out.push_back(Vector2{uv.x, uv.y});
  return out;
}

void Mesh::GetUVs(int channel, std::vector<Vector3>& uvs) const {
  uvs.clear();
  if (channel < 0 || channel >= kMaxUVChannels) return;
  uvs.reserve(_uvs[channel].size());
  for (const Vector4& uv : _uvs[channel]) uvs.push_back(Vector3{uv.x, uv.y, uv.z});
}

void Mesh::GetUVs(int channel, std::vector<Vector4>& uvs) const {
  uvs.clear();
  if (channel < 0 || channel >= kMaxUVChannels) return;
  uvs = _uvs[channel];
}

template <class V>
void Mesh::SetUVChannel(int channel, const std::vector<V>& uvs, int dimension) {
  if (channel < 0 || channel >= kMaxUVChannels) {
    Log::Error("Mesh.SetUVs: the channel must be 0 to 7; got " + std::to_string(channel) + ".");
    return;
  }
  if (!CheckChannelCount(uvs.size(), "uv")) return;
  auto& out = _uvs[channel];
  out.clear();
  out.reserve(uvs.size());
  for (const V& uv : uvs) {
    float c[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::memcpy(c, &uv, sizeof(float) * dimension);
    out.push_back(Vector4{c[0], c[1], c[2], c[3]});
  }
  SetLayout(TexCoordAttribute(channel), !out.empty(), VertexAttributeFormat::Float32, dimension);
  Touch();
}

void Mesh::SetUVs(int channel, const std::vector<Vector2>& uvs) { SetUVChannel(channel, uvs, 2); }
void Mesh::SetUVs(int channel, const std::vector<Vector3>& uvs) { SetUVChannel(channel, uvs, 3); }
void Mesh::SetUVs(int channel, const std::vector<Vector4>& uvs) { SetUVChannel(channel, uvs, 4); }

std::vector<VertexAttributeDescriptor> Mesh::GetVertexAttributes() const {
  std::vector<VertexAttributeDescriptor> out;
  for (const auto& slot : _layout) {
    if (slot) out.push_back(*slot);
  }
  return out;
}

bool Mesh::HasVertexAttribute(VertexAttribute attribute) const {
  return _layout[static_cast<int>(attribute)].has_value();
}

int Mesh::GetVertexAttributeDimension(VertexAttribute attribute) const {
  const auto& slot = _layout[static_cast<int>(attribute)];
  return slot ? slot->dimension : 0;
}

VertexAttributeFormat Mesh::GetVertexAttributeFormat(VertexAttribute attribute) const {
  const auto& slot = _layout[static_cast<int>(attribute)];
  return slot ? slot->format : VertexAttributeFormat::Float32;
}

int Mesh::GetVertexAttributeStream(VertexAttribute attribute) const {
  const auto& slot = _layout[static_cast<int>(attribute)];
  return slot ? slot->stream : -1;
}

void Mesh::SetIndexFormat(IndexFormat format) {
  if (format == IndexFormat::UInt16 &&
      std::any_of(_indices.begin(), _indices.end(), [](std::uint32_t i) { return i > kMax16BitIndex; })) {
    Log::Error("Mesh.indexFormat: an index does not fit in 16 bits.");
    return;
  }
  _indexFormat = format;
  Touch();
}

void Mesh::SetSubMeshCount(int count) {
  if (count < 0) {
    Log::Error("Mesh.subMeshCount must not be negative.");
    return;
  }
  _subMeshes.resize(static_cast<std::size_t>(count));
  Touch();
}

SubMeshDescriptor Mesh::GetSubMesh(int index) const { return _subMeshes.at(index); }

MeshTopology Mesh::GetTopology(int subMesh) const { return _subMeshes.at(subMesh).topology; }

std::vector<int> Mesh::GetIndices(int subMesh, bool applyBaseVertex) const {
  const SubMeshDescriptor& sub = _subMeshes.at(subMesh);
  std::vector<int> out(static_cast<std::size_t>(sub.indexCount));
  const int base = applyBaseVertex ? sub.baseVertex : 0;
  for (int i = 0; i < sub.indexCount; ++i) out[i] = static_cast<int>(_indices[sub.indexStart + i]) + base;
  return out;
}

void Mesh::SetIndices(std::span<const int> indices, MeshTopology topology, int subMesh,
                      bool calculateBounds, int baseVertex) {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Mesh.SetIndices: sub-mesh " + std::to_string(subMesh) + " does not exist.");
    return;
  }
  if (topology == MeshTopology::Triangles && indices.size() % 3 != 0) {
    Log::Error("Mesh.SetIndices: the triangle list needs a multiple of 3 indices.");
    return;
  }
  long long lowest = std::numeric_limits<long long>::max();
  long long highest = -1;
  for (const int index : indices) {
    const long long vertex = static_cast<long long>(index) + baseVertex;
    if (index < 0 || vertex < 0 || vertex >= _vertexCount ||
        (_indexFormat == IndexFormat::UInt16 && static_cast<std::uint32_t>(index) > kMax16BitIndex)) {
      Log::Error("Mesh.SetIndices: an index names no vertex of the mesh.");
      return;
    }
    lowest = std::min(lowest, vertex);
    highest = std::max(highest, vertex);
  }

  std::vector<std::uint32_t> rebuilt;
  rebuilt.reserve(_indices.size() + indices.size());
  for (int s = 0; s < subMeshCount(); ++s) {
    SubMeshDescriptor& sub = _subMeshes[s];
    const int start = static_cast<int>(rebuilt.size());
    if (s == subMesh) {
      for (const int index : indices) rebuilt.push_back(static_cast<std::uint32_t>(index));
    } else {
      rebuilt.insert(rebuilt.end(), _indices.begin() + sub.indexStart,
                     _indices.begin() + sub.indexStart + sub.indexCount);
    }
    sub.indexStart = start;
  }
  SubMeshDescriptor& changed = _subMeshes[subMesh];
  changed.indexCount = static_cast<int>(indices.size());
  changed.topology = topology;
  changed.baseVertex = baseVertex;
  changed.firstVertex = indices.empty() ? 0 : static_cast<int>(lowest);
  changed.vertexCount = indices.empty() ? 0 : static_cast<int>(highest - lowest + 1);
  _indices = std::move(rebuilt);
  if (calculateBounds) RecalculateBounds();
  Touch();
}

std::vector<int> Mesh::triangles() const {
  std::vector<int> out;
  for (const auto& sub : _subMeshes) {
    if (sub.topology != MeshTopology::Triangles) continue;
    for (int i = 0; i < sub.indexCount; ++i)
      out.push_back(static_cast<int>(_indices[sub.indexStart + i]) + sub.baseVertex);
  }
  return out;
}

void Mesh::SetBounds(const Bounds& bounds) {
  _bounds = bounds;
  Touch();
}

void Mesh::SetBoneWeights(std::vector<std::uint8_t> bonesPerVertex, std::vector<BoneWeight1> weights) {
  if (!CheckChannelCount(bonesPerVertex.size(), "bonesPerVertex")) return;
  std::size_t total = 0;
  for (const std::uint8_t count : bonesPerVertex) total += count;
  if (total != weights.size()) {
    Log::Error("Mesh.SetBoneWeights: the weights do not match the bones per vertex.");
    return;
  }
  _bonesPerVertex = std::move(bonesPerVertex);
  _boneWeights = std::move(weights);
  Touch();
}

void Mesh::Clear() {
  const std::uint64_t version = _version;
  *this = Mesh(std::move(_name));
  _version = version;
  Touch();
}

void Mesh::ApplyAndDisposeWritableMeshData(MeshData& data, Mesh& mesh, MeshUpdateFlags flags) {
  const int count = data.vertexCount();
  const int indexCount = data.indexCount();
  for (int s = 0; s < data.subMeshCount(); ++s) {
    const SubMeshDescriptor& sub = data.GetSubMesh(s);
    const long long end = static_cast<long long>(sub.indexStart) + sub.indexCount;
    if (sub.indexStart < 0 || sub.indexCount < 0 || end > indexCount)
      throw std::out_of_range("sub-mesh index range outside the index buffer");
    for (int i = sub.indexStart; i < end; ++i) {
      const long long vertex = static_cast<long long>(data.GetIndex(i)) + sub.baseVertex;
      if (vertex < 0 || vertex >= count) throw std::out_of_range("sub-mesh index names no vertex");
    }
  }

  Mesh result(mesh._name);
  result._version = mesh._version;
  result._vertexCount = count;
  for (const VertexAttributeDescriptor& desc : data.GetVertexAttributes()) {
    const int channel = static_cast<int>(desc.attribute);
    switch (desc.attribute) {
      case VertexAttribute::Position:
        result._vertices = ReadChannel<Vector3>(data, desc, 0.0f, [](const float* c) { return Vector3{c[0], c[1], c[2]}; });
        break;
      case VertexAttribute::Normal:
        result._normals = ReadChannel<Vector3>(data, desc, 0.0f, [](const float* c) { return Vector3{c[0], c[1], c[2]}; });
        break;
      case VertexAttribute::Tangent:
        result._tangents = ReadChannel<Vector4>(data, desc, 1.0f, [](const float* c) { return Vector4{c[0], c[1], c[2], c[3]}; });
        break;
      case VertexAttribute::Color:
        result._colors = ReadChannel<Color>(data, desc, 1.0f, [](const float* c) { return Color{c[0], c[1], c[2], c[3]}; });
        break;
      case VertexAttribute::BlendWeight:
      case VertexAttribute::BlendIndices:
        continue;  // bone data travels through SetBoneWeights
      default:
        result._uvs[channel - static_cast<int>(VertexAttribute::TexCoord0)] =
            ReadChannel<Vector4>(data, desc, 0.0f, [](const float* c) { return Vector4{c[0], c[1], c[2], c[3]}; });
        break;
    }
    result._layout[channel] = desc;
  }

  // Positions are always there, one per vertex, even when the layout has none.
  if (result._vertices.empty()) result._vertices.assign(static_cast<std::size_t>(count), Vector3{});

  result._indexFormat = data.indexFormat();
  if (data.indexFormat() == IndexFormat::UInt16) {
    const auto source = data.GetIndexData16();
    result._indices.assign(source.begin(), source.end());
  } else {
    const auto source = data.GetIndexData32();
    result._indices.assign(source.begin(), source.end());
  }
  result._subMeshes.clear();
  for (int s = 0; s < data.subMeshCount(); ++s) result._subMeshes.push_back(data.GetSubMesh(s));
  if (!HasFlag(flags, MeshUpdateFlags::DontRecalculateBounds)) result.RecalculateBounds();

  result.Touch();
  mesh = std::move(result);
  data.Clear();
}

}  // namespace engine
