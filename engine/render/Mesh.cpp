/*
 * Keeps a mesh's vertex channels, layout slots, indices and sub-meshes consistent with each other
 * on the CPU. The public setters here check input that can be wrong before they change anything,
 * log and return when it fails, and end in Touch, which raises the version and drops the chunks.
 * Positions have to be set first, because the other channels and the indices are checked against
 * the vertex count they establish. Writable mesh data takes a bulk path instead: its index ranges
 * are validated, its streams decoded to floats into a separate mesh, and that mesh then replaces
 * the target in one move.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Limits the index value, not the vertex count: indices 0 to 65535 reach 65,536 vertices.
constexpr std::uint32_t kMax16BitIndex = 65535;

// Clamping comes before scaling, so the rounded product fits a byte. lround takes halves away from
// zero: 0.5 becomes 127.5 and then 128.
std::uint8_t ToByte(float value) {
  if (!(value > 0.0f)) return 0;  // also NaN
  if (value >= 1.0f) return 255;
  return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

// Declared without a general definition, so T has to be one of the types specialised below.
// Vector3 drops the fourth component.
template <class T>
T Make(float x, float y, float z, float w);
template <>
Vector3 Make<Vector3>(float x, float y, float z, float) { return Vector3{x, y, z}; }
template <>
Vector4 Make<Vector4>(float x, float y, float z, float w) { return Vector4{x, y, z, w}; }
template <>
Color Make<Color>(float x, float y, float z, float w) { return Color{x, y, z, w}; }

// memcpy because a channel may start at an offset that is not aligned for float, where reading
// through a cast pointer would be undefined.
float LoadFloat(const std::uint8_t* source) {
  float value;
  std::memcpy(&value, source, sizeof value);
  return value;
}

// The floats of one channel as T: a channel that fills T is copied whole,
// others component by component (a copy into a local array read back in parts
// stalls on store forwarding).
template <int Dimension, class T>
void ReadFloats(const std::uint8_t* base, std::size_t stride, float defaultW, std::span<T> out) {
  for (T& value : out) {
    // The whole copy relies on T holding its floats in x, y, z, w order without padding. Three
    // floats into a Vector3 take this branch; two floats into a Vector4 take the other and give
    // (x, y, 0, defaultW).
    if constexpr (sizeof(T) == sizeof(float) * Dimension) {
      std::memcpy(&value, base, sizeof(T));
    } else {
      const float x = LoadFloat(base);
      const float y = Dimension > 1 ? LoadFloat(base + 4) : 0.0f;
      const float z = Dimension > 2 ? LoadFloat(base + 8) : 0.0f;
      const float w = Dimension > 3 ? LoadFloat(base + 12) : defaultW;
      value = Make<T>(x, y, z, w);
    }
    base += stride;
  }
}

// Components of one channel of the writable data as floats; components the
// channel lacks are 0, the fourth one `defaultW`.
template <class T>
std::vector<T> ReadChannel(const MeshData& data, const VertexAttributeDescriptor& desc, float defaultW) {
  // Sized first and written through: twice as fast as appending to a reserved vector.
  std::vector<T> out(static_cast<std::size_t>(data.vertexCount()));
  if (out.empty()) return out;  // no stream bytes to point into
  const auto bytes = data.GetVertexData(desc.stream);
  const auto stride = static_cast<std::size_t>(data.GetVertexBufferStride(desc.stream));
  // Vertex i of the channel begins at base + i * stride, so channels interleaved in one stream are
  // read the same way as a channel alone in its stream.
  const std::uint8_t* base = bytes.data() + data.GetVertexAttributeOffset(desc.attribute);
  if (desc.format == VertexAttributeFormat::Float32) {
    // Fixed-size reads: this runs once per vertex and channel of every decoded mesh.
    switch (desc.dimension) {
      case 1: ReadFloats<1, T>(base, stride, defaultW, out); return out;
      case 2: ReadFloats<2, T>(base, stride, defaultW, out); return out;
      case 3: ReadFloats<3, T>(base, stride, defaultW, out); return out;
      // Stands for dimension 4.
      default: ReadFloats<4, T>(base, stride, defaultW, out); return out;
    }
  }
  const int size = FormatSize(desc.format);
  for (T& value : out) {
    // Starts from the defaults, so components beyond the dimension keep them. The array has four
    // entries, which makes 4 the highest dimension this loop can take.
    float c[4] = {0.0f, 0.0f, 0.0f, defaultW};
    for (int k = 0; k < desc.dimension; ++k) c[k] = ReadComponent(base + k * size, desc.format);
    value = Make<T>(c[0], c[1], c[2], c[3]);
    base += stride;
  }
  return out;
}

// Lowest and highest value of a stretch of the index buffer.
template <class Index>
std::pair<long long, long long> IndexRange(std::span<const Index> indices) {
  // An empty span would return the inverted range (max, 0), so callers skip empty sub-meshes. The
  // result is widened to long long so that adding a base vertex to a large 32-bit index cannot
  // wrap.
  Index lo = std::numeric_limits<Index>::max();
  Index hi = 0;
  for (const Index i : indices) {
    lo = std::min(lo, i);
    hi = std::max(hi, i);
  }
  return {lo, hi};
}

}  // namespace

// Zero entries pass whatever the vertex count, because an empty array is how a caller removes a
// channel. Callers ask before they modify anything, so a refusal leaves the mesh as it was.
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
  // A channel that is replaced stays in its stream; a new one goes to stream 0. Removing a channel
  // forgets its stream, so setting it again later also starts at 0.
  const int stream = slot ? slot->stream : 0;
  slot = VertexAttributeDescriptor{attribute, format, dimension, stream};
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  // The count is kept as an int, so a larger array has to be refused before the cast below.
  if (vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    Log::Error("Mesh.vertices: too many vertices.");
    return;
  }
  const int count = static_cast<int>(vertices.size());
  // With an unchanged count the indices still name existing vertices and the other channels still
  // fit, so all of this is skipped and the bone weights survive.
  if (count != _vertexCount) {
    for (const auto& sub : _subMeshes) {
      for (int i = 0; i < sub.indexCount; ++i) {
        // Widened before the base vertex is added, so the sum cannot overflow. Index 5 with base
        // vertex 10 names vertex 15 and needs at least 16 positions.
        const long long vertex = static_cast<long long>(_indices[sub.indexStart + i]) + sub.baseVertex;
        if (vertex >= count) {
          Log::Error("Mesh.vertices: the indices name more vertices than the new array has.");
          return;
        }
      }
    }
    // Only channels that are present are resized; growing an empty one would create a channel that
    // has no layout slot.
    auto resize = [count](auto& channel) {
      if (!channel.empty()) channel.resize(static_cast<std::size_t>(count));
    };
    resize(_normals);
    resize(_tangents);
    resize(_colors);
    for (auto& uvs : _uvs) resize(uvs);
    // The weights are a list with a varying number per vertex, so they cannot be resized like the
    // other channels.
    if (!_bonesPerVertex.empty()) {
      _bonesPerVertex.clear();
      _boneWeights.clear();
    }
  }
  _vertexCount = count;
  _vertices = std::move(vertices);
  SetLayout(VertexAttribute::Position, count > 0, VertexAttributeFormat::Float32, 3);
  // The resize above has emptied every channel by now, so no layout slot may stay behind.
  if (count == 0) {
    for (int channel = 0; channel < kVertexAttributeCount; ++channel) _layout[channel].reset();
  }
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!CheckChannelCount(normals.size(), "normals")) return;
  _normals = std::move(normals);
  // Reads the member, not the parameter, which has been moved from by this point.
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

// Converts back from the stored floats. Bytes given to SetColors32 return unchanged: 128 is stored
// as 128 / 255 and rounds to 128 again.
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
  // The colours are held as floats either way; only the layout records that they were given as
  // bytes.
  SetLayout(VertexAttribute::Color, !_colors.empty(), VertexAttributeFormat::UNorm8, 4);
  Touch();
}

// A channel number out of range gives an empty list without logging, just as an unset channel
// does.
std::vector<Vector2> Mesh::GetUVs2(int channel) const {
  std::vector<Vector2> out;
  if (channel < 0 || channel >= kMaxUVChannels) return out;
  out.reserve(_uvs[channel].size());
  for (const Vector4& uv : _uvs[channel]) out.push_back(Vector2{uv.x, uv.y});
  return out;
}

// The caller's vector is cleared before the channel is checked, so it never keeps old entries, and
// its capacity is reused.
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
    // Copies `dimension` floats from the start of V, so the dimension passed in must equal the
    // number of floats in V. A Vector2 (u, v) is stored as (u, v, 0, 0), and the layout remembers
    // dimension 2.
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

// Looks only at the layout. SetBoneWeights fills no slot there, so weights set through it do not
// show up here.
bool Mesh::HasVertexAttribute(VertexAttribute attribute) const {
  return _layout[static_cast<int>(attribute)].has_value();
}

int Mesh::GetVertexAttributeDimension(VertexAttribute attribute) const {
  const auto& slot = _layout[static_cast<int>(attribute)];
  return slot ? slot->dimension : 0;
}

// An absent channel also reports Float32; HasVertexAttribute tells the two cases apart.
VertexAttributeFormat Mesh::GetVertexAttributeFormat(VertexAttribute attribute) const {
  const auto& slot = _layout[static_cast<int>(attribute)];
  return slot ? slot->format : VertexAttributeFormat::Float32;
}

int Mesh::GetVertexAttributeStream(VertexAttribute attribute) const {
  const auto& slot = _layout[static_cast<int>(attribute)];
  return slot ? slot->stream : -1;
}

void Mesh::SetIndexFormat(IndexFormat format) {
  // Indices are stored as 32 bits whatever the format, so only the switch to 16 bits needs a
  // check. It tests the stored value without the base vertex: index 10 with base vertex 70,000
  // fits.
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
  // After shrinking, the indices of removed sub-meshes stay in the buffer until the next
  // SetIndices, which copies only the ranges of the sub-meshes that exist.
  _subMeshes.resize(static_cast<std::size_t>(count));
  Touch();
}

// Returns a copy, so changing it does not affect the mesh. An index out of range, negative ones
// included, throws std::out_of_range.
SubMeshDescriptor Mesh::GetSubMesh(int index) const { return _subMeshes.at(index); }

MeshTopology Mesh::GetTopology(int subMesh) const { return _subMeshes.at(subMesh).topology; }

std::vector<int> Mesh::GetIndices(int subMesh, bool applyBaseVertex) const {
  const SubMeshDescriptor& sub = _subMeshes.at(subMesh);
  std::vector<int> out(static_cast<std::size_t>(sub.indexCount));
  const int base = applyBaseVertex ? sub.baseVertex : 0;
  for (int i = 0; i < sub.indexCount; ++i) out[i] = static_cast<int>(_indices[sub.indexStart + i]) + base;
  return out;
}

// Every check runs before the first change. The index buffer is then rebuilt in sub-mesh order,
// because a new length for one sub-mesh moves the start of those after it.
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
  if (topology == MeshTopology::Lines && indices.size() % 2 != 0) {
    Log::Error("Mesh.SetIndices: the line list needs a multiple of 2 indices.");
    return;
  }
  long long lowest = std::numeric_limits<long long>::max();
  long long highest = -1;
  for (const int index : indices) {
    const long long vertex = static_cast<long long>(index) + baseVertex;
    // The 16-bit limit applies to the index as stored, the vertex range to the index with its base
    // vertex added.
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
      // Copies from the old buffer through the old indexStart, so the start may be overwritten
      // only after this. With lengths 6 and 3, giving sub-mesh 0 three indices moves sub-mesh 1
      // from start 6 to 3.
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
  // Spans lowest to highest vertex, including unnamed ones between: indices 0, 2, 5 with base
  // vertex 10 give firstVertex 10 and vertexCount 6.
  changed.vertexCount = indices.empty() ? 0 : static_cast<int>(highest - lowest + 1);
  _indices = std::move(rebuilt);
  // Has to follow the move above, because it reads the sub-mesh ranges from the new buffer. It
  // refreshes the bounds of every sub-mesh, not just this one.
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

// Sets the mesh's bounds only, not those of the sub-meshes, and the next RecalculateBounds
// overwrites them; SetIndices calls that by default.
void Mesh::SetBounds(const Bounds& bounds) {
  _bounds = bounds;
  Touch();
}

void Mesh::SetBoneWeights(std::vector<std::uint8_t> bonesPerVertex, std::vector<BoneWeight1> weights) {
  if (!CheckChannelCount(bonesPerVertex.size(), "bonesPerVertex")) return;
  std::size_t total = 0;
  for (const std::uint8_t count : bonesPerVertex) total += count;
  // Counts of 2 and 1 need exactly 3 weights. Two empty arrays remove the weights; weights without
  // counts are refused.
  if (total != weights.size()) {
    Log::Error("Mesh.SetBoneWeights: the weights do not match the bones per vertex.");
    return;
  }
  _bonesPerVertex = std::move(bonesPerVertex);
  _boneWeights = std::move(weights);
  Touch();
}

void Mesh::Clear() {
  // A new Mesh starts at version 0. Carrying the old number over lets Touch move on from it, so a
  // holder that remembers version 7 sees 8 and notices the change.
  const std::uint64_t version = _version;
  *this = Mesh(std::move(_name));
  _version = version;
  Touch();
}

void Mesh::ApplyAndDisposeWritableMeshData(MeshData& data, Mesh& mesh, MeshUpdateFlags flags) {
  const int count = data.vertexCount();
  const int indexCount = data.indexCount();
  const bool wide = data.indexFormat() == IndexFormat::UInt32;
  // All sub-meshes are checked before anything is moved out of the data, so a throw here leaves
  // both the data and the mesh untouched.
  for (int s = 0; s < data.subMeshCount(); ++s) {
    const SubMeshDescriptor& sub = data.GetSubMesh(s);
    const long long end = static_cast<long long>(sub.indexStart) + sub.indexCount;
    if (sub.indexStart < 0 || sub.indexCount < 0 || end > indexCount)
      throw std::out_of_range("sub-mesh index range outside the index buffer");
    if (sub.indexCount == 0) continue;
    const auto start = static_cast<std::size_t>(sub.indexStart);
    const auto length = static_cast<std::size_t>(sub.indexCount);
    const auto [lo, hi] = wide ? IndexRange<std::uint32_t>(data.GetIndexData32().subspan(start, length))
                               : IndexRange<std::uint16_t>(data.GetIndexData16().subspan(start, length));
    if (lo + sub.baseVertex < 0 || hi + sub.baseVertex >= count)
      throw std::out_of_range("sub-mesh index names no vertex");
  }

  // Built to one side, with the name copied rather than moved, so the target stays whole until the
  // final assignment. As the result starts without bone weights, any the target had are gone
  // afterwards.
  Mesh result(mesh._name);
  result._version = mesh._version;
  result._vertexCount = count;
  for (const VertexAttributeDescriptor& desc : data.GetVertexAttributes()) {
    const int channel = static_cast<int>(desc.attribute);
    switch (desc.attribute) {
      case VertexAttribute::Position: result._vertices = ReadChannel<Vector3>(data, desc, 0.0f); break;
      case VertexAttribute::Normal: result._normals = ReadChannel<Vector3>(data, desc, 0.0f); break;
      // Tangents and colours default their fourth component to 1, which means positive handedness
      // and full opacity; the other channels use 0.
      case VertexAttribute::Tangent: result._tangents = ReadChannel<Vector4>(data, desc, 1.0f); break;
      case VertexAttribute::Color: result._colors = ReadChannel<Color>(data, desc, 1.0f); break;
      case VertexAttribute::BlendWeight:
      case VertexAttribute::BlendIndices:
        continue;  // bone data travels through SetBoneWeights
      default:
        result._uvs[channel - static_cast<int>(VertexAttribute::TexCoord0)] = ReadChannel<Vector4>(data, desc, 0.0f);
        break;
    }
    // The slot keeps the format and stream of the source data although the values are now floats.
    // The bone channels skip this line through `continue`, so they get no slot.
    result._layout[channel] = desc;
  }
  // The vertex streams are read: their memory can serve the indices.
  data._streams = {};

  // Positions are always there, one per vertex, even when the layout has none.
  if (result._vertices.empty()) result._vertices.assign(static_cast<std::size_t>(count), Vector3{});

  result._indexFormat = data.indexFormat();
  if (wide) {
    result._indices = std::move(data._indices32);
  } else {
    // Widens each 16-bit index, as the mesh stores 32-bit ones; wide data is moved without a copy.
    result._indices.assign(data._indices16.begin(), data._indices16.end());
  }
  result._subMeshes = std::move(data._subMeshes);
  // Needs the positions, indices and sub-meshes in place, so it comes after all of them.
  if (!HasFlag(flags, MeshUpdateFlags::DontRecalculateBounds)) result.RecalculateBounds();

  result.Touch();
  // Assigns into the existing object, so everyone who shares the mesh sees the new contents.
  mesh = std::move(result);
  data.Clear();
}

}  // namespace engine
