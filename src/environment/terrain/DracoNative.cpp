#include "src/environment/terrain/DracoNative.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "draco/compression/decode.h"

namespace Draco {

const char* ToString(AttributeType type) {
  switch (type) {
    case AttributeType::INVALID: return "INVALID";
    case AttributeType::POSITION: return "POSITION";
    case AttributeType::NORMAL: return "NORMAL";
    case AttributeType::COLOR: return "COLOR";
    case AttributeType::TEX_COORD: return "TEX_COORD";
    case AttributeType::GENERIC: return "GENERIC";
  }
  return "INVALID";
}

namespace Native {

namespace {

// Everything one decoded mesh handle owns.
struct MeshState {
  std::unique_ptr<draco::DecoderBuffer> buffer;
  std::unique_ptr<draco::Decoder> decoder;
  std::unique_ptr<draco::PointCloud> geometry;
  const draco::Mesh* mesh = nullptr;  // the same object when it has faces
};

MeshState* StateOf(const DracoMesh* mesh) {
  return mesh ? static_cast<MeshState*>(mesh->privateMesh) : nullptr;
}

const draco::PointAttribute* AttributeOf(const DracoAttribute* attribute) {
  return attribute ? static_cast<const draco::PointAttribute*>(attribute->privateAttribute) : nullptr;
}

bool MakeAttribute(const draco::PointAttribute* source, DracoAttribute** attribute) {
  if (!source || !attribute) return false;
  auto* out = new (std::nothrow) DracoAttribute();
  if (!out) return false;
  out->attributeType = static_cast<std::int32_t>(source->attribute_type());
  out->dataType = static_cast<std::int32_t>(source->data_type());
  out->numComponents = source->num_components();
  out->uniqueId = static_cast<std::int32_t>(source->unique_id());
  out->privateAttribute = source;
  *attribute = out;
  return true;
}

// The attribute's storage covers every value its point map can name.
bool StorageCovers(const draco::PointAttribute& attr, std::uint32_t numPoints, std::size_t elementBytes) {
  if (attr.byte_stride() < static_cast<std::int64_t>(elementBytes) || attr.byte_offset() < 0) return false;
  std::size_t values = attr.size();
  if (attr.is_mapping_identity()) {
    if (values < numPoints) return false;
  } else {
    if (attr.indices_map_size() < numPoints) return false;
    for (std::uint32_t i = 0; i < numPoints; ++i) {
      if (attr.mapped_index(draco::PointIndex(i)).value() >= values) return false;
    }
  }
  if (values == 0) return true;
  const auto bytes = static_cast<unsigned __int128>(attr.byte_offset()) +
                     static_cast<unsigned __int128>(attr.byte_stride()) * (values - 1) + elementBytes;
  return attr.buffer() && bytes <= attr.buffer()->data_size();
}

template <class T>
void MirrorFirst(std::uint8_t* value) {
  T v;
  std::memcpy(&v, value, sizeof(T));
  if constexpr (std::is_floating_point_v<T>) {
    v = -v;
  } else if constexpr (std::is_signed_v<T>) {
    v = v == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max() : static_cast<T>(-v);
  }
  std::memcpy(value, &v, sizeof(T));
}

void Mirror(std::uint8_t* value, draco::DataType type) {
  switch (type) {
    case draco::DT_FLOAT32: MirrorFirst<float>(value); break;
    case draco::DT_FLOAT64: MirrorFirst<double>(value); break;
    case draco::DT_INT8: MirrorFirst<std::int8_t>(value); break;
    case draco::DT_INT16: MirrorFirst<std::int16_t>(value); break;
    case draco::DT_INT32: MirrorFirst<std::int32_t>(value); break;
    case draco::DT_INT64: MirrorFirst<std::int64_t>(value); break;
    default: break;  // unsigned values have no mirror image
  }
}

// Reads the counts a Draco stream declares before libdraco sizes anything by
// them: a few bytes can claim millions of points.
class HeaderReader {
 public:
  HeaderReader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

  bool Byte(std::uint8_t& out) {
    if (_at >= _size) return false;
    out = _data[_at++];
    return true;
  }
  bool Skip(std::size_t count) {
    if (count > _size - _at) return false;
    _at += count;
    return true;
  }
  bool U32(std::uint32_t& out) {
    if (_size - _at < 4) return false;
    out = static_cast<std::uint32_t>(_data[_at]) | static_cast<std::uint32_t>(_data[_at + 1]) << 8 |
          static_cast<std::uint32_t>(_data[_at + 2]) << 16 | static_cast<std::uint32_t>(_data[_at + 3]) << 24;
    _at += 4;
    return true;
  }
  bool Varint(std::uint32_t& out) {
    out = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      std::uint8_t b;
      if (!Byte(b)) return false;
      if (shift == 28 && (b & 0x70)) return false;  // more than 32 bits
      out |= static_cast<std::uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  std::size_t Remaining() const { return _size - _at; }

 private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

// Metadata blocks are laid out depth first, so counting the named sub-blocks
// still to read is enough to skip them all.
bool SkipMetadata(HeaderReader& in) {
  auto skipBlock = [&in](bool named, std::uint64_t& pending) {
    std::uint8_t length;
    if (named && (!in.Byte(length) || !in.Skip(length))) return false;
    std::uint32_t entries;
    if (!in.Varint(entries)) return false;
    for (std::uint32_t i = 0; i < entries; ++i) {
      std::uint32_t size;
      if (!in.Byte(length) || !in.Skip(length) || !in.Varint(size) || size == 0 || !in.Skip(size)) return false;
    }
    std::uint32_t subBlocks;
    if (!in.Varint(subBlocks) || subBlocks > in.Remaining()) return false;
    pending += subBlocks;
    return true;
  };
  auto skipTree = [&](bool named) {
    std::uint64_t pending = 0;
    if (!skipBlock(named, pending)) return false;
    while (pending > 0) {
      --pending;
      if (!skipBlock(true, pending)) return false;
    }
    return true;
  };
  std::uint32_t attributeBlocks;
  if (!in.Varint(attributeBlocks)) return false;
  for (std::uint32_t i = 0; i < attributeBlocks; ++i) {
    std::uint32_t uniqueId;
    if (!in.Varint(uniqueId) || !skipTree(false)) return false;
  }
  return skipTree(false);
}

// False when the stream declares more points, vertices or faces than a mesh
// may have, or ends before saying; libdraco judges the rest.
bool DeclaredCountsFit(const std::uint8_t* data, std::size_t size) {
  HeaderReader in(data, size);
  std::uint8_t major, minor, type, method;
  if (!in.Skip(5) || !in.Byte(major) || !in.Byte(minor) || !in.Byte(type) || !in.Byte(method)) return false;
  std::uint8_t flagsLow, flagsHigh;
  if (!in.Byte(flagsLow) || !in.Byte(flagsHigh)) return false;
  const int version = major * 256 + minor;
  constexpr int v13 = 0x103, v20 = 0x200, v22 = 0x202;
  if (version >= v13 && (flagsHigh & 0x80) && !SkipMetadata(in)) return false;

  std::uint32_t points = 0, faces = 0;
  if (type == draco::POINT_CLOUD) {
    if (!in.U32(points)) return false;
  } else if (type == draco::TRIANGULAR_MESH && method == draco::MESH_SEQUENTIAL_ENCODING) {
    const bool ok = version < v22 ? in.U32(faces) && in.U32(points) : in.Varint(faces) && in.Varint(points);
    if (!ok) return false;
  } else if (type == draco::TRIANGULAR_MESH && method == draco::MESH_EDGEBREAKER_ENCODING) {
    std::uint8_t traversal;
    std::uint32_t newVertices;
    if (!in.Byte(traversal)) return false;
    if (version < v20) {
      if (!in.U32(newVertices) || !in.U32(points) || !in.U32(faces)) return false;
    } else {
      if (version < v22 && !in.Varint(newVertices)) return false;
      if (!in.Varint(points) || !in.Varint(faces)) return false;
    }
  } else {
    return false;
  }
  return points <= static_cast<std::uint32_t>(kMaxVertexCount) && faces <= static_cast<std::uint32_t>(kMaxFaceCount);
}

}  // namespace

std::int32_t DecodeDracoMeshStep1(const std::uint8_t* data, std::int32_t length, DracoMesh** mesh,
                                  void** decoder, void** buffer) {
  if (!data || length <= 0 || !mesh || !decoder || !buffer) return -1;
  if (!DeclaredCountsFit(data, static_cast<std::size_t>(length))) return -1;
  try {
    auto state = std::make_unique<MeshState>();
    state->buffer = std::make_unique<draco::DecoderBuffer>();
    state->decoder = std::make_unique<draco::Decoder>();
    state->buffer->Init(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    auto type = draco::Decoder::GetEncodedGeometryType(state->buffer.get());
    if (!type.ok()) return -1;
    state->buffer->Init(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    if (type.value() == draco::TRIANGULAR_MESH) {
      auto decoded = state->decoder->DecodeMeshFromBuffer(state->buffer.get());
      if (!decoded.ok() || !decoded.value()) return -1;
      state->mesh = decoded.value().get();
      state->geometry = std::move(decoded).value();
    } else if (type.value() == draco::POINT_CLOUD) {
      auto decoded = state->decoder->DecodePointCloudFromBuffer(state->buffer.get());
      if (!decoded.ok() || !decoded.value()) return -1;
      state->geometry = std::move(decoded).value();
    } else {
      return -1;
    }

    // The handle's counts are int32 and the index count numFaces * 3 must be one too.
    const std::uint64_t points = state->geometry->num_points();
    const std::uint64_t faces = state->mesh ? state->mesh->num_faces() : 0;
    if (points > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) ||
        faces > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max() / 3)) {
      return -1;
    }

    auto handle = std::make_unique<DracoMesh>();
    handle->numFaces = static_cast<std::int32_t>(faces);
    handle->numVertices = static_cast<std::int32_t>(points);
    handle->numAttributes = state->geometry->num_attributes();
    handle->isPointCloud = state->mesh == nullptr;
    *decoder = state->decoder.get();
    *buffer = state->buffer.get();
    handle->privateMesh = state.release();
    *mesh = handle.release();
    return 0;
  } catch (const std::exception&) {
    return -1;  // allocation failures on absurd counts
  }
}

std::int32_t DecodeDracoMeshStep2(DracoMesh** mesh, void* decoder, void* buffer) {
  MeshState* state = mesh ? StateOf(*mesh) : nullptr;
  if (!state || decoder != state->decoder.get() || buffer != state->buffer.get()) return -1;
  // The whole geometry was decoded in step 1; what is left is to free the decoder.
  state->decoder.reset();
  state->buffer.reset();
  return 0;
}

bool GetAttributeByType(const DracoMesh* mesh, AttributeType type, std::int32_t index,
                        DracoAttribute** attribute) {
  MeshState* state = StateOf(mesh);
  if (!state || index < 0) return false;
  const auto drType = static_cast<draco::GeometryAttribute::Type>(static_cast<std::int32_t>(type));
  if (index >= state->geometry->NumNamedAttributes(drType)) return false;
  return MakeAttribute(state->geometry->GetNamedAttribute(drType, index), attribute);
}

bool GetAttributeByUniqueId(const DracoMesh* mesh, std::int32_t uniqueId, DracoAttribute** attribute) {
  MeshState* state = StateOf(mesh);
  if (!state || uniqueId < 0) return false;
  return MakeAttribute(state->geometry->GetAttributeByUniqueId(static_cast<std::uint32_t>(uniqueId)),
                       attribute);
}

bool GetAttribute(const DracoMesh* mesh, std::int32_t index, DracoAttribute** attribute) {
  MeshState* state = StateOf(mesh);
  if (!state || index < 0 || index >= state->geometry->num_attributes()) return false;
  return MakeAttribute(state->geometry->attribute(index), attribute);
}

bool GetMeshIndices(const DracoMesh* mesh, DataType dataType, void* indices, std::int32_t indexCount,
                    bool flip) {
  MeshState* state = StateOf(mesh);
  if (!state || !state->mesh || !indices) return false;
  const draco::Mesh& source = *state->mesh;
  const std::uint64_t count = static_cast<std::uint64_t>(source.num_faces()) * 3;
  if (indexCount < 0 || static_cast<std::uint64_t>(indexCount) < count) return false;
  const std::uint32_t numPoints = source.num_points();
  auto write = [&](auto* out, std::uint32_t limit) {
    for (draco::FaceIndex f(0); f < source.num_faces(); ++f) {
      const auto& face = source.face(f);
      const std::uint32_t a = face[0].value();
      const std::uint32_t b = flip ? face[2].value() : face[1].value();
      const std::uint32_t c = flip ? face[1].value() : face[2].value();
      if (a >= numPoints || b >= numPoints || c >= numPoints || a > limit || b > limit || c > limit)
        return false;
      using T = std::remove_pointer_t<decltype(out)>;
      out[0] = static_cast<T>(a);
      out[1] = static_cast<T>(b);
      out[2] = static_cast<T>(c);
      out += 3;
    }
    return true;
  };
  if (dataType == DataType::DT_UINT16) return write(static_cast<std::uint16_t*>(indices), 0xffffu);
  if (dataType == DataType::DT_UINT32) return write(static_cast<std::uint32_t*>(indices), 0xffffffffu);
  return false;
}

bool GetAttributeData(const DracoMesh* mesh, const DracoAttribute* attribute, DracoData** data, bool flip,
                      std::int32_t componentStride) {
  MeshState* state = StateOf(mesh);
  const draco::PointAttribute* attr = AttributeOf(attribute);
  if (!state || !attr || !data) return false;
  const int components = attr->num_components();
  const int size = draco::DataTypeLength(attr->data_type());
  if (size <= 0 || components <= 0 || componentStride < components || componentStride > 4) return false;
  const std::uint32_t numPoints = state->geometry->num_points();
  const std::size_t valueBytes = static_cast<std::size_t>(size) * components;
  if (!StorageCovers(*attr, numPoints, valueBytes)) return false;

  const std::size_t vertexBytes = static_cast<std::size_t>(size) * componentStride;
  const std::size_t total = vertexBytes * numPoints;
  const bool filler = vertexBytes != valueBytes;
  void* memory = filler ? std::calloc(total > 0 ? total : 1, 1) : std::malloc(total > 0 ? total : 1);
  auto* block = static_cast<std::uint8_t*>(memory);
  if (!block) return false;
  auto* out = new (std::nothrow) DracoData();
  if (!out) {
    std::free(block);
    return false;
  }
  const std::uint8_t* base = attr->buffer()->data();
  if (attr->is_mapping_identity() && !filler && attr->byte_stride() == static_cast<std::int64_t>(valueBytes)) {
    if (total > 0) std::memcpy(block, base + attr->byte_offset(), total);
    if (flip) {
      for (std::uint32_t i = 0; i < numPoints; ++i) Mirror(block + vertexBytes * i, attr->data_type());
    }
  } else {
    for (std::uint32_t i = 0; i < numPoints; ++i) {
      std::uint8_t* value = block + vertexBytes * i;
      std::memcpy(value, attr->GetAddressOfMappedIndex(draco::PointIndex(i)), valueBytes);
      if (flip) Mirror(value, attr->data_type());
    }
  }
  out->dataType = static_cast<std::int32_t>(attr->data_type());
  out->data = block;
  *data = out;
  return true;
}

void ReleaseDracoMesh(DracoMesh** mesh) {
  if (!mesh || !*mesh) return;
  delete StateOf(*mesh);
  delete *mesh;
  *mesh = nullptr;
}

void ReleaseDracoAttribute(DracoAttribute** attribute) {
  if (!attribute || !*attribute) return;
  delete *attribute;
  *attribute = nullptr;
}

void ReleaseDracoData(DracoData** data) {
  if (!data || !*data) return;
  std::free((*data)->data);
  delete *data;
  *data = nullptr;
}

}  // namespace Native

}  // namespace Draco
