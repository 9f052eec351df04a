// Arbitrary bytes as a Draco entry: through the loader's decode (adapter,
// mesh, tangents, bounds) and through the adapter with bone channels and the
// standard layout asked for. Only InvalidResourceException may escape the
// loader; the adapter reports failure by its result; anything else (or a
// crash) is a fault.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/Mesh.h"
#include "src/environment/terrain/DracoLoader.h"
#include "src/environment/terrain/DracoMeshLoaderSync.h"
#include "src/shared/util/InvalidResourceException.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    Talvik::Features::HoleMap::DracoLoader::DecodeDracoMesh(bytes, "Fuzz.drc", true, size % 2 == 0);
  } catch (const Talvik::Shared::InvalidResourceException&) {
  }

  engine::MeshData slot;
  const auto result = Draco::DracoMeshLoaderSync(false).ConvertDracoMesh(slot, bytes, false, false, 2, 3, true);
  if (result.success) {
    engine::Mesh mesh;
    engine::Mesh::ApplyAndDisposeWritableMeshData(slot, mesh);
    if (result.boneWeightData) result.boneWeightData->ApplyOnMesh(mesh);
    mesh.RecalculateNormals();
  }
  return 0;
}
