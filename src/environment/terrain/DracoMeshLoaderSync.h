#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"

namespace Draco {

// Fills one writable mesh-data slot (vertex streams, index buffer, one
// sub-mesh) from encoded Draco bytes, inside the caller's call.
class DracoMeshLoaderSync {
 public:
  // Set with the sub-mesh: no index validation, no bone-bounds reset, no user
  // notification, no bounds recalculation (the loader recalculates once).
  static constexpr engine::MeshUpdateFlags defaultMeshUpdateFlags = static_cast<engine::MeshUpdateFlags>(15);

  struct BoneWeightData {
    std::vector<std::uint8_t> bonesPerVertex;
    std::vector<engine::BoneWeight1> boneWeights;

    void ApplyOnMesh(engine::Mesh& mesh) const;
    void Dispose();
  };

  struct DecodeResult {
    bool success = false;
    // The file had no normals and a normal channel was reserved for them.
    bool calculateNormals = false;
    std::optional<BoneWeightData> boneWeightData;
  };

  explicit DracoMeshLoaderSync(bool convertSpace) : _convertSpace(convertSpace) {}

  bool convertSpace() const { return _convertSpace; }

  DecodeResult ConvertDracoMesh(engine::MeshData& mesh, std::span<const std::uint8_t> encodedData,
                                bool requireNormals = false, bool requireTangents = false,
                                int weightsAttributeId = -1, int jointsAttributeId = -1,
                                bool forceStandardLayout = false) const;
  DecodeResult ConvertDracoMesh(engine::MeshData& mesh, const std::uint8_t* encodedData, int size,
                                bool requireNormals = false, bool requireTangents = false,
                                int weightsAttributeId = -1, int jointsAttributeId = -1,
                                bool forceStandardLayout = false) const;

 private:
  bool _convertSpace;
};

}  // namespace Draco
