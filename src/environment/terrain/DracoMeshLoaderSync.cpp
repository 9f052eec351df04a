/*
 * Takes encoded Draco bytes to a filled mesh-data slot by driving one DracoNativeSync through a
 * fixed order: init, create the layout, decode the vertex data, read the result code, release the
 * native mesh, populate. The span overload checks the size and forwards to the pointer overload.
 * Bone weights travel in the result instead of the slot, for ApplyOnMesh to put on a mesh
 * afterwards.
 */
#include "src/environment/terrain/DracoMeshLoaderSync.h"

#include <algorithm>
#include <limits>

#include "src/environment/terrain/DracoNativeSync.h"

namespace Draco {

void DracoMeshLoaderSync::BoneWeightData::ApplyOnMesh(engine::Mesh& mesh) const {
  // Weights past the per-vertex counts carry nothing yet.
  std::size_t used = 0;
  // Counts of {2, 1, 4} keep the first 7 weights; the min below guards against counts that add up
  // to more than is stored.
  for (const std::uint8_t count : bonesPerVertex) used += count;
  std::vector<engine::BoneWeight1> weights(boneWeights.begin(),
                                           boneWeights.begin() + std::min(used, boneWeights.size()));
  mesh.SetBoneWeights(bonesPerVertex, std::move(weights));
}

void DracoMeshLoaderSync::BoneWeightData::Dispose() {
  bonesPerVertex = {};
  boneWeights = {};
}

DracoMeshLoaderSync::DecodeResult DracoMeshLoaderSync::ConvertDracoMesh(
    engine::MeshData& mesh, std::span<const std::uint8_t> encodedData, bool requireNormals,
    bool requireTangents, int weightsAttributeId, int jointsAttributeId, bool forceStandardLayout) const {
  // A larger size would not survive the cast to int below. The empty result has success false.
  if (encodedData.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  return ConvertDracoMesh(mesh, encodedData.data(), static_cast<int>(encodedData.size()), requireNormals,
                          requireTangents, weightsAttributeId, jointsAttributeId, forceStandardLayout);
}

DracoMeshLoaderSync::DecodeResult DracoMeshLoaderSync::ConvertDracoMesh(
    engine::MeshData& mesh, const std::uint8_t* encodedData, int size, bool requireNormals,
    bool requireTangents, int weightsAttributeId, int jointsAttributeId, bool forceStandardLayout) const {
  DecodeResult result;
  DracoNativeSync sync(mesh, _convertSpace);
  sync.InitSync(encodedData, size);
  if (sync.ErrorOccured()) {
    sync.DisposeDracoMesh();
    return result;
  }

  // Tangents are built from normals, so they always need a normal channel.
  sync.CreateMesh(result.calculateNormals, requireNormals || requireTangents, requireTangents,
                  weightsAttributeId, jointsAttributeId, forceStandardLayout);
  sync.DecodeVertexDataSync();
  const std::int32_t code = sync.DecodeResultCode();
  sync.DisposeDracoMesh();

  if (code >= 0) {
    const bool hasBones = sync.hasBoneWeightData();  // populating drops the maps
    sync.PopulateMeshData();
    result.success = true;
    if (hasBones) {
      // The vectors are moved out of sync, so the result owns them after sync is gone.
      result.boneWeightData = BoneWeightData{std::move(sync.bonesPerVertex), std::move(sync.boneWeights)};
      sync.DisposeBoneWeightData();
    }
  } else {
    // Nothing populates after a failed decode, so the maps are dropped here.
    sync.DisposeAttributeMaps();
  }
  return result;
}

}  // namespace Draco
