#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"
#include "src/environment/terrain/AttributeMap.h"
#include "src/environment/terrain/DracoJobs.h"
#include "src/environment/terrain/DracoNative.h"

namespace Draco {

// Drives the native decoder for one mesh: decodes, plans the vertex layout
// (which channel goes to which stream, at which offset, in which format) and
// copies indices and attribute data into the writable mesh data. Used once.
class DracoNativeSync {
 public:
  static constexpr int maxStreamCount = 4;
  // Steps run as plain calls here, so no job allocation depends on this.
  static constexpr int persistentDataThreshold = 5000;
  static constexpr int meshPtrIndex = kMeshPtrIndex;
  static constexpr int decoderPtrIndex = kDecoderPtrIndex;
  static constexpr int bufferPtrIndex = kBufferPtrIndex;
  // Decoded counts are checked again before the mesh data is sized.
  static constexpr int maxVertexCount = kMaxVertexCount;
  static constexpr int maxFaceCount = kMaxFaceCount;

  DracoNativeSync(engine::MeshData& mesh, bool convertSpace);
  // Gives back every native handle still held.
  ~DracoNativeSync();
  DracoNativeSync(const DracoNativeSync&) = delete;
  DracoNativeSync& operator=(const DracoNativeSync&) = delete;

  void InitSync(const std::uint8_t* encodedData, int size);
  DecodeJob CreateDecodeJob(const std::uint8_t* encodedData, int size);
  bool ErrorOccured() const;
  std::int32_t DecodeResultCode() const;

  void CreateMesh(bool& calculateNormals, bool requireNormals, bool requireTangents, int weightsAttributeId,
                  int jointsAttributeId, bool forceStandardLayout);
  void CalculateVertexParams(const DracoMesh& dracoMesh, bool requireNormals, bool requireTangents,
                             int weightsAttributeId, int jointsAttributeId, bool& calculateNormals,
                             bool forceStandardLayout);
  void DecodeVertexData(bool sync = true);
  void DecodeVertexDataSync() { DecodeVertexData(true); }
  void DisposeDracoMesh();
  bool PopulateMeshData();
  // Gives back the attribute handles of every map.
  void DisposeAttributeMaps();

  bool hasBoneWeightData() const { return _boneIndexMap != nullptr && _boneWeightMap != nullptr; }
  void DisposeBoneWeightData();

  // The planned layout, sorted by (stream, offset); empty after PopulateMeshData.
  const std::vector<std::unique_ptr<AttributeMapBase>>& attributes() const { return _attributes; }
  int streamStride(int stream) const { return _streamStrides[stream]; }
  int streamMembers(int stream) const { return _streamMemberCount[stream]; }

  static int DataTypeSize(DataType dataType);
  static std::optional<engine::VertexAttributeFormat> GetVertexAttributeFormat(DataType inputType,
                                                                               bool normalized);
  static std::optional<engine::VertexAttribute> GetVertexAttribute(AttributeType inputType, int index);
  static bool ConvertSpace(engine::VertexAttribute channel);

  // Bone data, allocated cleared when both bone maps exist; taken by the loader.
  std::vector<std::uint8_t> bonesPerVertex;
  std::vector<engine::BoneWeight1> boneWeights;

 private:
  bool MapType(const DracoMesh& dracoMesh, AttributeType type, int count, bool normalized,
               std::array<bool, engine::kVertexAttributeCount>& taken);
  std::unique_ptr<AttributeMap> MapById(const DracoMesh& dracoMesh, int uniqueId,
                                        engine::VertexAttribute channel, bool normalized,
                                        std::array<bool, engine::kVertexAttributeCount>& taken);
  bool Accept(AttributeMap& map);
  DracoMesh* dracoMesh() const;

  bool _convertSpace;
  engine::MeshData& _mesh;
  std::vector<std::unique_ptr<AttributeMapBase>> _attributes;
  std::array<int, maxStreamCount> _streamStrides{};
  std::array<int, maxStreamCount> _streamMemberCount{};
  std::unique_ptr<std::int32_t> _dracoDecodeResult;
  std::unique_ptr<std::array<void*, 3>> _dracoTempResources;
  bool _isPointCloud = false;
  int _indicesCount = 0;
  AttributeMap* _boneIndexMap = nullptr;         // one of _attributes
  std::unique_ptr<AttributeMap> _boneWeightMap;  // not part of the layout
};

}  // namespace Draco
