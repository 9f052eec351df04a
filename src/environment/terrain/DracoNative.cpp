/*
 * Decodes Draco bytes through libdraco and hands the result out behind plain handles. Step 1 walks
 * the stream header for its declared counts, lets libdraco decode the whole geometry and parks
 * everything in a MeshState behind the mesh handle; step 2 then frees the decoder and buffer.
 * Attribute lookups wrap pointers into that geometry, and the copy functions turn them into evenly
 * spaced vertex values after checking the storage. Attribute handles therefore have to be used
 * before ReleaseDracoMesh, while a DracoData block is a separate copy with its own release.
 */
#include "src/environment/terrain/DracoNative.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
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
  // This points at the caller's bytes without copying them, so those bytes must stay alive while
  // step 1 decodes.
  std::unique_ptr<draco::DecoderBuffer> buffer;
  std::unique_ptr<draco::Decoder> decoder;
  // Owns the decoded object for point clouds and meshes alike; mesh below is a second, non-owning
  // view of it.
  std::unique_ptr<draco::PointCloud> geometry;
  const draco::Mesh* mesh = nullptr;  // the same object when it has faces
};

MeshState* StateOf(const DracoMesh* mesh) {
  return mesh ? static_cast<MeshState*>(mesh->privateMesh) : nullptr;
}

const draco::PointAttribute* AttributeOf(const DracoAttribute* attribute) {
  return attribute ? static_cast<const draco::PointAttribute*>(attribute->privateAttribute) : nullptr;
}

// Wraps a library attribute in a new handle. A null source, which is how the lookups report an
// unknown attribute, gives false and leaves the output untouched. The caller frees the handle with
// ReleaseDracoAttribute.
bool MakeAttribute(const draco::PointAttribute* source, DracoAttribute** attribute) {
  if (!source || !attribute) return false;
  auto* out = new (std::nothrow) DracoAttribute();
  if (!out) return false;
  out->attributeType = static_cast<std::int32_t>(source->attribute_type());
  out->dataType = static_cast<std::int32_t>(source->data_type());
  out->numComponents = source->num_components();
  out->uniqueId = static_cast<std::int32_t>(source->unique_id());
  // Borrowed from the geometry, so it dangles once the mesh is released.
  out->privateAttribute = source;
  *attribute = out;
  return true;
}

// The attribute's storage covers every value its point map can name.
bool StorageCovers(const draco::PointAttribute& attr, std::uint32_t numPoints, std::size_t elementBytes) {
  if (attr.byte_stride() < static_cast<std::int64_t>(elementBytes) || attr.byte_offset() < 0) return false;
  std::size_t values = attr.size();
  // With identity mapping point i reads value i, so there must be a value per point. Otherwise the
  // map has to reach every point, and each entry must name an existing value; several points may
  // share one.
  if (attr.is_mapping_identity()) {
    if (values < numPoints) return false;
  } else {
    if (attr.indices_map_size() < numPoints) return false;
    for (std::uint32_t i = 0; i < numPoints; ++i) {
      if (attr.mapped_index(draco::PointIndex(i)).value() >= values) return false;
    }
  }
  if (values == 0) return true;
  // The last value needs its own bytes but no full stride after it: offset 0, stride 16, 100
  // values of 12 bytes need 16 * 99 + 12 = 1596 bytes. The 128-bit sum cannot wrap on extreme
  // offsets or strides.
  const auto bytes = static_cast<unsigned __int128>(attr.byte_offset()) +
                     static_cast<unsigned __int128>(attr.byte_stride()) * (values - 1) + elementBytes;
  return attr.buffer() && bytes <= attr.buffer()->data_size();
}

// Writes the mirror image of the first component at `source` to `destination`.
template <class T>
void MirrorFirst(std::uint8_t* destination, const std::uint8_t* source) {
  T v;
  // Copied through a local because neither address has to be aligned for T.
  std::memcpy(&v, source, sizeof(T));
  if constexpr (std::is_floating_point_v<T>) {
    v = -v;
  } else if constexpr (std::is_signed_v<T>) {
    // The lowest signed value has no positive counterpart, so it goes to the highest: an int8 of
    // -128 becomes 127, while -127 becomes 127 exactly.
    v = v == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max() : static_cast<T>(-v);
  }
  std::memcpy(destination, &v, sizeof(T));
}

// Copies each point's values to `destination`, one vertex every `stride`
// bytes, and clears the filler after them; `finish` then converts the copy
// from the source (never reading the copy back: a load of a part of a store
// just made stalls). Fixed-size copies for the usual sizes: this runs once per
// vertex.
template <std::size_t ValueBytes, class SourceOf, class Finish>
void CopyValues(std::uint8_t* destination, std::size_t stride, std::size_t valueBytes, std::size_t vertexBytes,
                std::uint32_t count, SourceOf sourceOf, Finish finish) {
  // A non-zero ValueBytes makes the size a compile-time constant, which lets the memcpy become
  // plain loads and stores; 0 means the size is known only at run time.
  const std::size_t bytes = ValueBytes > 0 ? ValueBytes : valueBytes;
  for (std::uint32_t i = 0; i < count; ++i, destination += stride) {
    const std::uint8_t* source = sourceOf(i);
    std::memcpy(destination, source, bytes);
    // Three floats in a four-wide slot have valueBytes 12 and vertexBytes 16, so bytes 12 to 15
    // become 0. Bytes from vertexBytes up to stride are left alone, since they may belong to other
    // attributes of an interleaved stream.
    for (std::size_t b = bytes; b < vertexBytes; ++b) destination[b] = 0;
    finish(destination, source);
  }
}

template <class SourceOf, class Finish>
void CopyValues(std::uint8_t* destination, std::size_t stride, std::size_t valueBytes, std::size_t vertexBytes,
                std::uint32_t count, SourceOf sourceOf, Finish finish) {
  // Picks the fixed-size copy: 12 covers three floats, for example, and 8 two floats. Other sizes
  // take the run-time path with the same result.
  switch (valueBytes) {
    case 4: return CopyValues<4>(destination, stride, valueBytes, vertexBytes, count, sourceOf, finish);
    case 8: return CopyValues<8>(destination, stride, valueBytes, vertexBytes, count, sourceOf, finish);
    case 12: return CopyValues<12>(destination, stride, valueBytes, vertexBytes, count, sourceOf, finish);
    case 16: return CopyValues<16>(destination, stride, valueBytes, vertexBytes, count, sourceOf, finish);
    default: return CopyValues<0>(destination, stride, valueBytes, vertexBytes, count, sourceOf, finish);
  }
}

// The mirror image of the first component, by the component's type; decided
// once per attribute rather than once per vertex.
template <class SourceOf>
void CopyValues(std::uint8_t* destination, std::size_t stride, std::size_t valueBytes, std::size_t vertexBytes,
                std::uint32_t count, SourceOf sourceOf, draco::DataType type, bool flip) {
  auto copy = [&](auto finish) { CopyValues(destination, stride, valueBytes, vertexBytes, count, sourceOf, finish); };
  // The argument serves only to carry the component type into the lambda; its value is not used.
  auto mirror = [&](auto first) {
    using T = decltype(first);
    copy([](std::uint8_t* to, const std::uint8_t* from) { MirrorFirst<T>(to, from); });
  };
  if (!flip) return copy([](std::uint8_t*, const std::uint8_t*) {});
  switch (type) {
    case draco::DT_FLOAT32: return mirror(float{});
    case draco::DT_FLOAT64: return mirror(double{});
    case draco::DT_INT8: return mirror(std::int8_t{});
    case draco::DT_INT16: return mirror(std::int16_t{});
    case draco::DT_INT32: return mirror(std::int32_t{});
    case draco::DT_INT64: return mirror(std::int64_t{});
    default: return copy([](std::uint8_t*, const std::uint8_t*) {});  // unsigned values have no mirror image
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
    // _at does not pass _size, so the subtraction cannot wrap, whereas _at + count could for a
    // huge count.
    if (count > _size - _at) return false;
    _at += count;
    return true;
  }
  bool U32(std::uint32_t& out) {
    if (_size - _at < 4) return false;
    // Assembled byte by byte as little-endian, independent of the host's byte order and of
    // alignment.
    out = static_cast<std::uint32_t>(_data[_at]) | static_cast<std::uint32_t>(_data[_at + 1]) << 8 |
          static_cast<std::uint32_t>(_data[_at + 2]) << 16 | static_cast<std::uint32_t>(_data[_at + 3]) << 24;
    _at += 4;
    return true;
  }
  // Reads seven bits per byte, lowest group first, with the top bit meaning that more follow.
  // Bytes 0xAC 0x02 give 44 + (2 << 7) = 300. The fifth byte has room for four bits only, and a
  // fifth byte that still asks for more ends the loop with false.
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
  // Skips one block: its name if it has one, its entries (name, size, value), then the count of
  // its sub-blocks, which is added to pending. A zero-sized value is refused.
  auto skipBlock = [&in](bool named, std::uint64_t& pending) {
    std::uint8_t length;
    if (named && (!in.Byte(length) || !in.Skip(length))) return false;
    std::uint32_t entries;
    if (!in.Varint(entries)) return false;
    // The entry count needs no limit of its own: each pass consumes at least three bytes or fails,
    // so the data's end stops the loop.
    for (std::uint32_t i = 0; i < entries; ++i) {
      std::uint32_t size;
      if (!in.Byte(length) || !in.Skip(length) || !in.Varint(size) || size == 0 || !in.Skip(size)) return false;
    }
    std::uint32_t subBlocks;
    // Each sub-block takes at least one byte, so a count above the bytes left cannot be met.
    if (!in.Varint(subBlocks) || subBlocks > in.Remaining()) return false;
    pending += subBlocks;
    return true;
  };
  auto skipTree = [&](bool named) {
    std::uint64_t pending = 0;
    if (!skipBlock(named, pending)) return false;
    // A block with two children sets pending to 2; if the first child has one child of its own,
    // pending goes 2, 1, 2, 1, 0. A counter replaces recursion, so deep nesting costs no stack.
    while (pending > 0) {
      --pending;
      if (!skipBlock(true, pending)) return false;
    }
    return true;
  };
  // The attributes' metadata comes first, each tree behind its attribute id, and the tree for the
  // whole geometry follows. Root blocks carry no name.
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
  // The first five bytes are the magic word. It is skipped unread here because libdraco checks it
  // when step 1 asks for the geometry type.
  if (!in.Skip(5) || !in.Byte(major) || !in.Byte(minor) || !in.Byte(type) || !in.Byte(method)) return false;
  std::uint8_t flagsLow, flagsHigh;
  if (!in.Byte(flagsLow) || !in.Byte(flagsHigh)) return false;
  // Puts both parts in one comparable number: 2.2 becomes 2 * 256 + 2 = 0x202.
  const int version = major * 256 + minor;
  constexpr int v13 = 0x103, v20 = 0x200, v22 = 0x202;
  // The flag is the top bit of the 16-bit little-endian flags, hence the high byte. The metadata
  // sits before the counts, so it has to be skipped exactly or the reads below would land on the
  // wrong bytes.
  if (version >= v13 && (flagsHigh & 0x80) && !SkipMetadata(in)) return false;

  std::uint32_t points = 0, faces = 0;
  if (type == draco::POINT_CLOUD) {
    if (!in.U32(points)) return false;
  } else if (type == draco::TRIANGULAR_MESH && method == draco::MESH_SEQUENTIAL_ENCODING) {
    // Faces come before points in this encoding; before 2.2 both are fixed 32-bit values, from
    // then on varints.
    const bool ok = version < v22 ? in.U32(faces) && in.U32(points) : in.Varint(faces) && in.Varint(points);
    if (!ok) return false;
  } else if (type == draco::TRIANGULAR_MESH && method == draco::MESH_EDGEBREAKER_ENCODING) {
    std::uint8_t traversal;
    std::uint32_t newVertices;
    if (!in.Byte(traversal)) return false;
    // Here the points come before the faces. Streams before 2.2 put one more count in front, which
    // is read just to get past it.
    if (version < v20) {
      if (!in.U32(newVertices) || !in.U32(points) || !in.U32(faces)) return false;
    } else {
      if (version < v22 && !in.Varint(newVertices)) return false;
      if (!in.Varint(points) || !in.Varint(faces)) return false;
    }
  } else {
    return false;
  }
  // Both limits are inclusive: 4194304 points and 8388608 faces still pass.
  return points <= static_cast<std::uint32_t>(kMaxVertexCount) && faces <= static_cast<std::uint32_t>(kMaxFaceCount);
}

}  // namespace

std::int32_t DecodeDracoMeshStep1(const std::uint8_t* data, std::int32_t length, DracoMesh** mesh,
                                  void** decoder, void** buffer) {
  if (!data || length <= 0 || !mesh || !decoder || !buffer) return -1;
  // Has to run before libdraco sees the data, because decoding allocates by the declared counts.
  if (!DeclaredCountsFit(data, static_cast<std::size_t>(length))) return -1;
  try {
    // Local unique_ptrs own everything until the handles are handed out, so each early return and
    // each exception frees it all and leaves the three outputs unset.
    auto state = std::make_unique<MeshState>();
    state->buffer = std::make_unique<draco::DecoderBuffer>();
    state->decoder = std::make_unique<draco::Decoder>();
    state->buffer->Init(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    auto type = draco::Decoder::GetEncodedGeometryType(state->buffer.get());
    if (!type.ok()) return -1;
    // Starts again at the first byte, since the decode below parses the header itself.
    state->buffer->Init(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    if (type.value() == draco::TRIANGULAR_MESH) {
      auto decoded = state->decoder->DecodeMeshFromBuffer(state->buffer.get());
      if (!decoded.ok() || !decoded.value()) return -1;
      // Taken before the move. Moving the unique_ptr changes the owner, not the object's address,
      // so the pointer stays valid.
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
    // Faces may reach 2147483647 / 3 = 715827882, the largest count whose tripled value still fits
    // an int32.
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
    // Ownership passes to the handle only after the last step that can throw. The decoder and
    // buffer pointers set above are borrowed from the state, so callers must not delete them.
    handle->privateMesh = state.release();
    *mesh = handle.release();
    return 0;
  } catch (const std::exception&) {
    return -1;  // allocation failures on absurd counts
  }
}

std::int32_t DecodeDracoMeshStep2(DracoMesh** mesh, void* decoder, void* buffer) {
  MeshState* state = mesh ? StateOf(*mesh) : nullptr;
  // The two handles must be the ones step 1 gave for this mesh. After a successful call the state
  // holds null for both, so repeating the call with the old pointers returns -1.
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
  // The cast works because AttributeType uses the same numbers as libdraco's enum; the two must
  // stay in step.
  const auto drType = static_cast<draco::GeometryAttribute::Type>(static_cast<std::int32_t>(type));
  // The index counts within one type: with two TEX_COORD attributes, 0 and 1 are valid and 2 gives
  // false.
  if (index >= state->geometry->NumNamedAttributes(drType)) return false;
  return MakeAttribute(state->geometry->GetNamedAttribute(drType, index), attribute);
}

bool GetAttributeByUniqueId(const DracoMesh* mesh, std::int32_t uniqueId, DracoAttribute** attribute) {
  MeshState* state = StateOf(mesh);
  if (!state || uniqueId < 0) return false;
  // An id that no attribute carries yields null, which MakeAttribute turns into false.
  return MakeAttribute(state->geometry->GetAttributeByUniqueId(static_cast<std::uint32_t>(uniqueId)),
                       attribute);
}

// Here the index runs over all attributes in the geometry's own order, regardless of type or
// unique id.
bool GetAttribute(const DracoMesh* mesh, std::int32_t index, DracoAttribute** attribute) {
  MeshState* state = StateOf(mesh);
  if (!state || index < 0 || index >= state->geometry->num_attributes()) return false;
  return MakeAttribute(state->geometry->attribute(index), attribute);
}

bool GetMeshIndices(const DracoMesh* mesh, DataType dataType, void* indices, std::int32_t indexCount,
                    bool flip) {
  MeshState* state = StateOf(mesh);
  if (!state || !state->mesh || !indices) return false;
  if (dataType != DataType::DT_UINT16 && dataType != DataType::DT_UINT32) return false;
  const draco::Mesh& source = *state->mesh;
  const std::uint32_t faces = source.num_faces();
  // Multiplied in 64 bits so that the product cannot wrap and let a short destination through.
  if (indexCount < 0 || static_cast<std::uint64_t>(indexCount) < static_cast<std::uint64_t>(faces) * 3) return false;
  // Checked once, after writing: the pass only keeps the highest index.
  const std::uint32_t limit = dataType == DataType::DT_UINT16 ? 0xffffu : 0xffffffffu;
  std::uint32_t highest = 0;
  auto write = [&](auto* out) {
    using T = std::remove_pointer_t<decltype(out)>;
    for (std::uint32_t f = 0; f < faces; ++f, out += 3) {
      const auto& face = source.face(draco::FaceIndex(f));
      const std::uint32_t a = face[0].value();
      // Swapping the second and third corner turns (0, 1, 2) into (0, 2, 1). Mirroring the x axis
      // reverses the winding, so callers that flip the positions need the same flip here.
      const std::uint32_t b = face[flip ? 2 : 1].value();
      const std::uint32_t c = face[flip ? 1 : 2].value();
      highest = std::max(highest, std::max(a, std::max(b, c)));
      // The cast may cut an index off: 70000 is stored as 4464 in 16 bits. highest keeps the full
      // value, so the final check still returns false, and the caller must then discard what was
      // written.
      out[0] = static_cast<T>(a);
      out[1] = static_cast<T>(b);
      out[2] = static_cast<T>(c);
    }
  };
  if (dataType == DataType::DT_UINT16) {
    write(static_cast<std::uint16_t*>(indices));
  } else {
    write(static_cast<std::uint32_t*>(indices));
  }
  // Without the test for no faces, an empty mesh with 0 points would fail, as highest stays 0 and
  // 0 < 0 is false.
  return faces == 0 || (highest < source.num_points() && highest <= limit);
}

namespace {

// What copying an attribute's values takes, or none when the request does not
// fit the attribute.
struct CopyPlan {
  const draco::PointAttribute* attribute;
  std::uint32_t numPoints;
  std::size_t valueBytes;   // one point's own values
  std::size_t vertexBytes;  // with the filler up to componentStride
};

// Does the validation shared by both copy functions, so Copy can run without checks of its own.
std::optional<CopyPlan> PlanCopy(const DracoMesh* mesh, const DracoAttribute* attribute,
                                 std::int32_t componentStride) {
  MeshState* state = StateOf(mesh);
  const draco::PointAttribute* attr = AttributeOf(attribute);
  if (!state || !attr) return std::nullopt;
  const int components = attr->num_components();
  const int size = draco::DataTypeLength(attr->data_type());
  // Three components with a componentStride of 4 pass and get one filler component; four
  // components with a stride of 3 are refused, as values would be cut.
  if (size <= 0 || components <= 0 || componentStride < components || componentStride > 4) return std::nullopt;
  const CopyPlan plan{attr, state->geometry->num_points(), static_cast<std::size_t>(size) * components,
                      static_cast<std::size_t>(size) * componentStride};
  // Copy reads by plain address arithmetic, so storage that falls short must be refused here.
  if (!StorageCovers(*attr, plan.numPoints, plan.valueBytes)) return std::nullopt;
  return plan;
}

void Copy(const CopyPlan& plan, std::uint8_t* destination, std::size_t stride, bool flip) {
  const draco::PointAttribute* attr = plan.attribute;
  // Identity mapping allows the source address to be computed directly; otherwise each point is
  // looked up in the map, which may send several points to one value.
  if (attr->is_mapping_identity()) {
    const std::uint8_t* base = attr->buffer()->data() + attr->byte_offset();
    const auto byteStride = static_cast<std::size_t>(attr->byte_stride());
    CopyValues(destination, stride, plan.valueBytes, plan.vertexBytes, plan.numPoints,
               [base, byteStride](std::uint32_t i) { return base + byteStride * i; }, attr->data_type(), flip);
  } else {
    CopyValues(destination, stride, plan.valueBytes, plan.vertexBytes, plan.numPoints,
               [attr](std::uint32_t i) { return attr->GetAddressOfMappedIndex(draco::PointIndex(i)); },
               attr->data_type(), flip);
  }
}

}  // namespace

bool CopyAttributeData(const DracoMesh* mesh, const DracoAttribute* attribute, std::uint8_t* destination,
                       std::size_t destinationSize, std::size_t stride, bool flip, std::int32_t componentStride) {
  const auto plan = PlanCopy(mesh, attribute, componentStride);
  if (!plan || stride < plan->vertexBytes) return false;
  // Comes before the destination check, so a geometry without points succeeds even with a null
  // destination. It also keeps numPoints - 1 from wrapping below.
  if (plan->numPoints == 0) return true;
  // The last vertex needs only its own values: 3 vertices of 12 bytes at stride 32 need 32 * 2 +
  // 12 = 76 bytes, not 96. An attribute at a later offset in an interleaved buffer therefore still
  // fits.
  const auto needed = static_cast<unsigned __int128>(stride) * (plan->numPoints - 1) + plan->vertexBytes;
  if (!destination || needed > destinationSize) return false;
  Copy(*plan, destination, stride, flip);
  return true;
}

bool GetAttributeData(const DracoMesh* mesh, const DracoAttribute* attribute, DracoData** data, bool flip,
                      std::int32_t componentStride) {
  const auto plan = PlanCopy(mesh, attribute, componentStride);
  if (!plan || !data) return false;
  const std::size_t total = plan->vertexBytes * plan->numPoints;
  // Every byte is written: the values, then the filler.
  auto* block = static_cast<std::uint8_t*>(std::malloc(total > 0 ? total : 1));
  if (!block) return false;
  auto* out = new (std::nothrow) DracoData();
  // The block has no owner yet, so it must be freed by hand on this path.
  if (!out) {
    std::free(block);
    return false;
  }
  // A stride equal to vertexBytes packs the vertices without gaps, which is what makes total the
  // exact size.
  Copy(*plan, block, plan->vertexBytes, flip);
  out->dataType = static_cast<std::int32_t>(plan->attribute->data_type());
  out->data = block;
  *data = out;
  return true;
}

// Deletes the state before the handle that points to it, along with a decoder and buffer that step
// 2 has not freed. The caller's pointer is cleared, so a second call does nothing.
void ReleaseDracoMesh(DracoMesh** mesh) {
  if (!mesh || !*mesh) return;
  delete StateOf(*mesh);
  delete *mesh;
  *mesh = nullptr;
}

void ReleaseDracoAttribute(DracoAttribute** attribute) {
  if (!attribute || !*attribute) return;
  // Frees the wrapper alone; the attribute it points to belongs to the mesh.
  delete *attribute;
  *attribute = nullptr;
}

void ReleaseDracoData(DracoData** data) {
  if (!data || !*data) return;
  // The block came from malloc and needs free, while its DracoData came from new and needs delete.
  std::free((*data)->data);
  delete *data;
  *data = nullptr;
}

}  // namespace Native

}  // namespace Draco
