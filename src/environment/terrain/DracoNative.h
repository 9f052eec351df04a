#pragma once

#include <cstddef>
#include <cstdint>

// The native Draco decoder: entry points over opaque handles, with libdraco
// behind them. No Draco header leaks out of here.
namespace Draco {

// Component types of decoded data.
enum class DataType : std::int32_t {
  DT_INVALID = 0,
  DT_INT8,
  DT_UINT8,
  DT_INT16,
  DT_UINT16,
  DT_INT32,
  DT_UINT32,
  DT_INT64,
  DT_UINT64,
  DT_FLOAT32,
  DT_FLOAT64,
  DT_BOOL,
};

enum class AttributeType : std::int32_t {
  INVALID = -1,
  POSITION = 0,
  NORMAL,
  COLOR,
  TEX_COORD,
  GENERIC,
};

const char* ToString(AttributeType type);

// Counts a stream may declare at most. A few bytes can claim millions of
// points, so larger claims are refused before anything is sized by them; a
// hole's layers hold far fewer.
inline constexpr std::int32_t kMaxVertexCount = 1 << 22;
inline constexpr std::int32_t kMaxFaceCount = 1 << 23;

// A decoded mesh or point cloud. The library's object sits behind `privateMesh`.
struct DracoMesh {
  std::int32_t numFaces = 0;
  std::int32_t numVertices = 0;
  std::int32_t numAttributes = 0;
  bool isPointCloud = false;
  void* privateMesh = nullptr;
};

// One attribute of a decoded mesh; readable until released.
struct DracoAttribute {
  std::int32_t attributeType = -1;
  std::int32_t dataType = 0;
  std::int32_t numComponents = 0;
  std::int32_t uniqueId = 0;
  const void* privateAttribute = nullptr;
};

// A block of numVertices * componentStride values of dataType.
struct DracoData {
  std::int32_t dataType = 0;
  void* data = nullptr;
};

namespace Native {

// Negative when the bytes hold no Draco mesh or point cloud, or one that
// declares more than kMaxVertexCount points or kMaxFaceCount faces; otherwise the
// three handles are set. The decoder and buffer handles belong to step 2,
// everything belongs to the mesh handle until ReleaseDracoMesh.
std::int32_t DecodeDracoMeshStep1(const std::uint8_t* data, std::int32_t length, DracoMesh** mesh,
                                  void** decoder, void** buffer);
// Negative when the geometry could not be decoded. Frees the decoder and buffer.
std::int32_t DecodeDracoMeshStep2(DracoMesh** mesh, void* decoder, void* buffer);

bool GetAttributeByType(const DracoMesh* mesh, AttributeType type, std::int32_t index,
                        DracoAttribute** attribute);
bool GetAttributeByUniqueId(const DracoMesh* mesh, std::int32_t uniqueId, DracoAttribute** attribute);
bool GetAttribute(const DracoMesh* mesh, std::int32_t index, DracoAttribute** attribute);

// Writes numFaces * 3 indices of `dataType` (DT_UINT16 or DT_UINT32) into
// `indices`, which holds `indexCount`; with `flip` each triangle's winding is
// reversed. False for a point cloud or a short destination (writing nothing),
// or for an index that names no vertex or does not fit the width (after
// writing them all).
bool GetMeshIndices(const DracoMesh* mesh, DataType dataType, void* indices, std::int32_t indexCount,
                    bool flip);

// numVertices values of componentStride components each, of the attribute's
// own type; components past the attribute's count are 0. With `flip` the
// first component is mirrored (the decoded x axis points the other way in the
// renderer's left-handed space). False for a stride below the attribute's
// component count or above 4, or attribute storage that does not cover the vertices.
bool GetAttributeData(const DracoMesh* mesh, const DracoAttribute* attribute, DracoData** data, bool flip,
                      std::int32_t componentStride);
// The values GetAttributeData gives, written straight to `destination` (of
// `destinationSize` bytes), one vertex every `stride` bytes: the vertex streams
// take them without a block in between. False, writing nothing, where
// GetAttributeData fails, for a stride shorter than one vertex's values or a
// destination too small for them all.
bool CopyAttributeData(const DracoMesh* mesh, const DracoAttribute* attribute, std::uint8_t* destination,
                       std::size_t destinationSize, std::size_t stride, bool flip, std::int32_t componentStride);

void ReleaseDracoMesh(DracoMesh** mesh);
void ReleaseDracoAttribute(DracoAttribute** attribute);
void ReleaseDracoData(DracoData** data);

}  // namespace Native

}  // namespace Draco
