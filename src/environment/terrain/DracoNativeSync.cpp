/*
 * Decodes one Draco-compressed mesh and copies it into writable engine mesh data. The intended
 * order is InitSync, CreateMesh, DecodeVertexData, then PopulateMeshData: decode, plan the vertex
 * layout and size the buffers, copy indices and attributes, describe the submesh. The steps share
 * a heap-held result code, where a negative value means failure, and three resource slots that
 * carry native pointers from job to job. The planned layout in _attributes links CreateMesh to
 * DecodeVertexData, which relies on the streams, offsets and strides worked out there.
 */
#include "src/environment/terrain/DracoNativeSync.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Draco {

using engine::VertexAttribute;
using engine::VertexAttributeFormat;

DracoNativeSync::DracoNativeSync(engine::MeshData& mesh, bool convertSpace)
    : _convertSpace(convertSpace), _mesh(mesh) {}

// Attribute handles are given back before the mesh they were obtained from. After a full run this
// finds little left, since PopulateMeshData has emptied _attributes.
DracoNativeSync::~DracoNativeSync() {
  DisposeAttributeMaps();
  DisposeBoneWeightData();
  DisposeDracoMesh();
}

DecodeJob DracoNativeSync::CreateDecodeJob(const std::uint8_t* encodedData, int size) {
  // Result and slots live on the heap because the returned job holds raw pointers to them. They
  // must outlive the job, so DisposeDracoMesh may not run before it has finished.
  _dracoDecodeResult = std::make_unique<std::int32_t>(0);
  _dracoTempResources = std::make_unique<std::array<void*, 3>>();
  _dracoTempResources->fill(nullptr);
  return DecodeJob{encodedData, size, _dracoDecodeResult.get(), _dracoTempResources->data()};
}

void DracoNativeSync::InitSync(const std::uint8_t* encodedData, int size) {
  CreateDecodeJob(encodedData, size).Execute();
}

// A missing result counts as an error, so this is also true before a decode job is created and
// after DisposeDracoMesh.
bool DracoNativeSync::ErrorOccured() const { return !_dracoDecodeResult || *_dracoDecodeResult < 0; }

std::int32_t DracoNativeSync::DecodeResultCode() const { return _dracoDecodeResult ? *_dracoDecodeResult : -1; }

DracoMesh* DracoNativeSync::dracoMesh() const {
  return _dracoTempResources ? static_cast<DracoMesh*>((*_dracoTempResources)[meshPtrIndex]) : nullptr;
}

// Turns the decoded counts into buffer sizes. On failure it returns without sizing the mesh data,
// so callers have to check ErrorOccured afterwards. The calculateNormals flag tells the caller
// that normals have room in the layout but still need computing.
void DracoNativeSync::CreateMesh(bool& calculateNormals, bool requireNormals, bool requireTangents,
                                 int weightsAttributeId, int jointsAttributeId, bool forceStandardLayout) {
  calculateNormals = false;
  const DracoMesh* decoded = dracoMesh();
  if (!decoded || ErrorOccured()) return;
  // The counts come from the encoded data, and the index count, vertex buffer and bone arrays
  // below are all sized from them, so this range check has to stay ahead of those uses.
  if (decoded->numVertices < 0 || decoded->numVertices > maxVertexCount || decoded->numFaces < 0 ||
      decoded->numFaces > maxFaceCount) {
    *_dracoDecodeResult = -1;
    return;
  }

  CalculateVertexParams(*decoded, requireNormals, requireTangents, weightsAttributeId, jointsAttributeId,
                        calculateNormals, forceStandardLayout);
  if (ErrorOccured()) return;

  _isPointCloud = decoded->isPointCloud;
  _indicesCount = decoded->numFaces * 3;
  if (!_isPointCloud) {
    // Up to 65534 vertices the highest index is 65533 and 16 bits are enough; from 65535 vertices
    // on, indices take 32 bits. DecodeVertexData reads this choice back from the mesh data.
    _mesh.SetIndexBufferParams(_indicesCount, decoded->numVertices > 65534 ? engine::IndexFormat::UInt32
                                                                           : engine::IndexFormat::UInt16);
  }
  std::vector<engine::VertexAttributeDescriptor> layout;
  layout.reserve(_attributes.size());
  // _attributes is already sorted by stream and offset here, so the descriptors go out in that
  // order. Bone weights are absent, because their map is kept outside _attributes.
  for (const auto& map : _attributes) layout.push_back(map->GetVertexAttributeDescriptor());
  _mesh.SetVertexBufferParams(decoded->numVertices, layout);

  if (hasBoneWeightData()) {
    const auto count = static_cast<std::size_t>(decoded->numVertices);
    bonesPerVertex.assign(count, 0);
    // One entry per joint component and vertex: 4 components and 1000 vertices give 4000 entries.
    boneWeights.assign(static_cast<std::size_t>(_boneIndexMap->numComponents()) * count, {});
  }
}

// A refusal is recorded in the shared result code, so it fails the whole mesh and not just this
// attribute.
bool DracoNativeSync::Accept(AttributeMap& map) {
  // A vertex element holds 1 to 4 components; anything else is no usable channel.
  if (map.numComponents() >= 1 && map.numComponents() <= 4) return true;
  *_dracoDecodeResult = -1;
  return false;
}

// Maps up to count attributes of one type to engine channels and appends them to _attributes.
// Returns true if at least one was added. An unsupported format or an occupied channel only skips
// that attribute, while a bad component count fails the decode.
bool DracoNativeSync::MapType(const DracoMesh& decoded, AttributeType type, int count, bool normalized,
                              std::array<bool, engine::kVertexAttributeCount>& taken) {
  bool found = false;
  for (int i = 0; i < count && !ErrorOccured(); ++i) {
    const auto channel = GetVertexAttribute(type, i);
    if (!channel) {
      engine::Log::Warning(std::string("Unknown attribute ") + ToString(type) + "!");
      continue;
    }
    if (taken[static_cast<int>(*channel)]) {
      engine::Log::Warning(std::string("Multiple ") + engine::ToString(*channel) + " attributes!");
      continue;
    }
    DracoAttribute* attribute = nullptr;
    // Indices are tried in rising order, and the first one the decoder can't supply ends the
    // search.
    if (!Native::GetAttributeByType(&decoded, type, i, &attribute)) break;
    const auto format = GetVertexAttributeFormat(static_cast<DataType>(attribute->dataType), normalized);
    if (!format) {
      // No map has taken over this handle yet, so it has to be released here.
      Native::ReleaseDracoAttribute(&attribute);
      continue;
    }
    auto map = std::make_unique<AttributeMap>(*channel, *format, attribute,
                                              _convertSpace && ConvertSpace(*channel));
    if (!Accept(*map)) break;
    _attributes.push_back(std::move(map));
    // Marked only once the map is accepted, so a skipped attribute leaves its channel free.
    taken[static_cast<int>(*channel)] = true;
    found = true;
  }
  return found;
}

// Finds an attribute by its unique id instead of its type, as bone data is requested that way. The
// caller owns the returned map. Null means the channel is taken, the id is not found, the format
// is unsupported or the component count is refused; only the last of these also sets the error
// code.
std::unique_ptr<AttributeMap> DracoNativeSync::MapById(const DracoMesh& decoded, int uniqueId,
                                                       VertexAttribute channel, bool normalized,
                                                       std::array<bool, engine::kVertexAttributeCount>& taken) {
  if (taken[static_cast<int>(channel)]) {
    engine::Log::Warning(std::string("Multiple ") + engine::ToString(channel) + " attributes!");
    return nullptr;
  }
  DracoAttribute* attribute = nullptr;
  if (!Native::GetAttributeByUniqueId(&decoded, uniqueId, &attribute)) return nullptr;
  const auto format = GetVertexAttributeFormat(static_cast<DataType>(attribute->dataType), normalized);
  if (!format) {
    Native::ReleaseDracoAttribute(&attribute);
    return nullptr;
  }
  auto map = std::make_unique<AttributeMap>(channel, *format, attribute, _convertSpace && ConvertSpace(channel));
  if (!Accept(*map)) return nullptr;
  taken[static_cast<int>(channel)] = true;
  return map;
}

// Plans the layout in two passes: first it collects the maps, then it gives each a stream and an
// offset. Offsets follow the order of collection, so moving a MapType call changes the vertex
// layout.
void DracoNativeSync::CalculateVertexParams(const DracoMesh& decoded, bool requireNormals, bool requireTangents,
                                            int weightsAttributeId, int jointsAttributeId,
                                            bool& calculateNormals, bool forceStandardLayout) {
  _attributes.clear();
  std::array<bool, engine::kVertexAttributeCount> taken{};

  // Vertices without positions are no geometry, whatever their count claims.
  if (!MapType(decoded, AttributeType::POSITION, 1, false, taken) && decoded.numVertices > 0) {
    *_dracoDecodeResult = -1;
    return;
  }
  const bool hasNormals = MapType(decoded, AttributeType::NORMAL, 1, true, taken);
  // Normals stored in the mesh win; they are calculated only when required and absent.
  calculateNormals = !hasNormals && requireNormals;
  if (calculateNormals) {
    // These entries only reserve space in the vertex. They carry no Draco attribute, so
    // DecodeVertexData passes over them.
    _attributes.push_back(std::make_unique<CalculatedAttributeMap>(VertexAttribute::Normal,
                                                                   VertexAttributeFormat::Float32, 3, 4));
    if (requireTangents) {
      _attributes.push_back(std::make_unique<CalculatedAttributeMap>(VertexAttribute::Tangent,
                                                                     VertexAttributeFormat::Float32, 4, 4));
    }
  }
  bool texOrColour = MapType(decoded, AttributeType::COLOR, 1, true, taken);
  // MapType stands on the left of || so that it runs even when a colour was found; the other way
  // round, short-circuiting would drop the texture coordinates.
  texOrColour = MapType(decoded, AttributeType::TEX_COORD, 8, true, taken) || texOrColour;
  if (ErrorOccured()) return;

  bool hasBoneData = false;
  // A negative id means the caller has no such attribute. The weights map stays out of _attributes
  // and so takes no part in strides or offsets.
  if (weightsAttributeId >= 0) {
    _boneWeightMap = MapById(decoded, weightsAttributeId, VertexAttribute::BlendWeight, true, taken);
    hasBoneData = hasBoneData || _boneWeightMap != nullptr;
  }
  if (jointsAttributeId >= 0) {
    auto map = MapById(decoded, jointsAttributeId, VertexAttribute::BlendIndices, false, taken);
    if (map) {
      // The raw pointer is taken before the move. It stays valid through the later sort, which
      // moves only the owning pointers, and dies when _attributes is cleared.
      _boneIndexMap = map.get();
      _attributes.push_back(std::move(map));
      hasBoneData = true;
    }
  }
  if (ErrorOccured()) return;

  // Large meshes move normals and tangents out of the position stream.
  const bool large = decoded.numVertices >= 65536 && !hasBoneData && !forceStandardLayout;
  _streamStrides.fill(0);
  _streamMemberCount.fill(0);
  for (auto& map : _attributes) {
    // A mesh of 70000 vertices without bone data or forced standard layout puts normals in stream
    // 1 beside colour and texture coordinates; one of 10000 keeps them in stream 0 with positions.
    // Joint indices go to stream 2 if stream 1 already holds colour or texture coordinates.
    switch (map->attribute) {
      case VertexAttribute::Position: map->stream = 0; break;
      case VertexAttribute::Normal:
      case VertexAttribute::Tangent: map->stream = large ? 1 : 0; break;
      case VertexAttribute::BlendIndices: map->stream = texOrColour ? 2 : 1; break;
      default: map->stream = 1; break;  // colour and texture coordinates
    }
    // The stride so far is the next free byte. If positions take 12 bytes and normals 12 in the
    // same stream, normals get offset 12 and the stride ends at 24.
    map->offset = _streamStrides[map->stream];
    _streamStrides[map->stream] += map->elementSize();
    _streamMemberCount[map->stream] += 1;
  }
  std::stable_sort(_attributes.begin(), _attributes.end(),
                   [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
}

// Copies the decoded data into buffers that CreateMesh must already have sized. The jobs share one
// result pointer, so the caller can check ErrorOccured once at the end.
void DracoNativeSync::DecodeVertexData(bool /*sync: every step completes at once*/) {
  if (!_dracoDecodeResult || !_dracoTempResources) return;
  std::int32_t* result = _dracoDecodeResult.get();
  void** resources = _dracoTempResources->data();

  DecodeVerticesJob{result, resources}.Execute();

  // Taken from the mesh data so that the written index width matches the buffer.
  const auto indexType = _mesh.indexFormat() == engine::IndexFormat::UInt32 ? DataType::DT_UINT32
                                                                             : DataType::DT_UINT16;
  GetDracoIndicesJob{result, resources, _convertSpace, indexType, &_mesh}.Execute();

  for (const auto& base : _attributes) {
    auto* map = dynamic_cast<AttributeMap*>(base.get());
    // Calculated channels have no decoded source, and joint indices are not copied by this loop.
    if (!map || map->attribute == VertexAttribute::BlendIndices) continue;
    // With several members in a stream, each value has to land at its own offset and step over its
    // neighbours, so the job needs the stride. A lone member fills its stream without gaps.
    if (_streamMemberCount[map->stream] > 1) {
      GetDracoDataInterleavedJob{result,         resources,          map->dracoAttribute,
                                 _streamStrides[map->stream], map->convertSpace, map->numComponents(),
                                 &_mesh,         map->stream,        map->offset}
          .Execute();
    } else {
      GetDracoDataJob{result, resources, map->dracoAttribute, map->convertSpace, map->numComponents(), &_mesh,
                      map->stream}
          .Execute();
    }
  }

  // Comes last because the copy jobs above work from the same resource slots.
  ReleaseDracoMeshJob{resources}.Execute();
}

// Dropping the result as well makes ErrorOccured true and DecodeResultCode -1 from here on, so
// read the outcome first. A second call does nothing.
void DracoNativeSync::DisposeDracoMesh() {
  if (_dracoTempResources) ReleaseDracoMeshJob{_dracoTempResources->data()}.Execute();
  _dracoTempResources.reset();
  _dracoDecodeResult.reset();
}

// Releases only the native handles; the maps stay in the list, so the planned layout can still be
// read.
void DracoNativeSync::DisposeAttributeMaps() {
  for (auto& map : _attributes) map->Dispose();
}

// Describes all indices and vertices as a single submesh. It discards the layout, so call it after
// DecodeVertexData and after any use of attributes().
bool DracoNativeSync::PopulateMeshData() {
  DisposeAttributeMaps();
  _attributes.clear();
  // The map it pointed to was destroyed by the clear above. From here hasBoneWeightData is false.
  _boneIndexMap = nullptr;

  engine::SubMeshDescriptor sub;
  sub.indexStart = 0;
  sub.indexCount = _indicesCount;
  sub.topology = _isPointCloud ? engine::MeshTopology::Points : engine::MeshTopology::Triangles;
  sub.baseVertex = 0;
  sub.firstVertex = 0;
  sub.vertexCount = _mesh.vertexCount();
  _mesh.SetSubMeshCount(1);
  _mesh.SetSubMesh(0, sub, static_cast<engine::MeshUpdateFlags>(15));
  return true;
}

void DracoNativeSync::DisposeBoneWeightData() {
  if (_boneWeightMap) _boneWeightMap->Dispose();
  _boneWeightMap.reset();
  _boneIndexMap = nullptr;  // owned by _attributes
}

// Size in bytes of one component, or -1 for a type without a known size.
int DracoNativeSync::DataTypeSize(DataType dataType) {
  switch (dataType) {
    case DataType::DT_INT8:
    case DataType::DT_UINT8:
    case DataType::DT_BOOL:
      return 1;
    case DataType::DT_INT16:
    case DataType::DT_UINT16:
      return 2;
    case DataType::DT_INT32:
    case DataType::DT_UINT32:
    case DataType::DT_FLOAT32:
      return 4;
    case DataType::DT_INT64:
    case DataType::DT_UINT64:
    case DataType::DT_FLOAT64:
      return 8;
    default:
      return -1;
  }
}

// The normalized flag matters only for 8 and 16 bit integers: a normalized DT_UINT8 colour of 255
// reads as 1.0, while a joint index of 3 has to stay 3. Bool and 64 bit types have no match and
// yield nullopt, which makes the callers skip the attribute.
std::optional<VertexAttributeFormat> DracoNativeSync::GetVertexAttributeFormat(DataType inputType,
                                                                              bool normalized) {
  switch (inputType) {
    case DataType::DT_INT8: return normalized ? VertexAttributeFormat::SNorm8 : VertexAttributeFormat::SInt8;
    case DataType::DT_UINT8: return normalized ? VertexAttributeFormat::UNorm8 : VertexAttributeFormat::UInt8;
    case DataType::DT_INT16: return normalized ? VertexAttributeFormat::SNorm16 : VertexAttributeFormat::SInt16;
    case DataType::DT_UINT16:
      return normalized ? VertexAttributeFormat::UNorm16 : VertexAttributeFormat::UInt16;
    case DataType::DT_INT32: return VertexAttributeFormat::SInt32;
    case DataType::DT_UINT32: return VertexAttributeFormat::UInt32;
    case DataType::DT_FLOAT32: return VertexAttributeFormat::Float32;
    default: return std::nullopt;
  }
}

// Only texture coordinates use the index. Other types give the same channel for every index, and
// the callers' taken table catches the repeats.
std::optional<VertexAttribute> DracoNativeSync::GetVertexAttribute(AttributeType inputType, int index) {
  switch (inputType) {
    case AttributeType::POSITION: return VertexAttribute::Position;
    case AttributeType::NORMAL: return VertexAttribute::Normal;
    case AttributeType::COLOR: return VertexAttribute::Color;
    case AttributeType::TEX_COORD:
      if (index >= 0 && index < engine::kMaxUVChannels) return engine::TexCoordAttribute(index);
      return std::nullopt;
    default: return std::nullopt;
  }
}

// Only these channels hold points or directions in space; colours, texture coordinates and bone
// data must pass unchanged.
bool DracoNativeSync::ConvertSpace(VertexAttribute channel) {
  return channel == VertexAttribute::Position || channel == VertexAttribute::Normal ||
         channel == VertexAttribute::Tangent;
}

}  // namespace Draco
