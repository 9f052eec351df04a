/*
 * Turns a Draco-compressed archive entry into a finished mesh. LoadDracoMesh reads the entry,
 * passes the bytes to DecodeDracoMesh and gives the result to the callback. Decoding fills a
 * writable slot, applies it to a new mesh, then computes tangents and bounds in that order.
 * Failures leave LoadDracoMesh as InvalidResourceException built with the cause, except that an
 * optional entry which cannot be read ends the load quietly, with no callback.
 */
#include "src/environment/terrain/DracoLoader.h"

#include <exception>
#include <optional>
#include <vector>

#include "engine/physics/MeshShapeCache.h"
#include "src/environment/terrain/DracoMeshLoaderSync.h"
#include "src/shared/util/EntryPrefetch.h"
#include "src/shared/util/FileUtil.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Features::HoleMap {

using Talvik::Shared::FileUtil;
using Talvik::Shared::InvalidResourceException;

namespace {

// Looks at the first submesh alone. A mesh with no submesh counts as not triangles, and both
// tangent methods then leave it as it is.
bool IsTriangleMesh(const engine::Mesh& mesh) {
  return mesh.subMeshCount() > 0 && mesh.GetTopology(0) == engine::MeshTopology::Triangles;
}

}  // namespace

std::shared_ptr<engine::Mesh> DracoLoader::DecodeDracoMesh(std::span<const std::uint8_t> bytes,
                                                           const std::string& meshFileName, bool isRequired,
                                                           bool projectTangents) {
  std::shared_ptr<engine::Mesh> mesh;
  {
    const Draco::DracoMeshLoaderSync loader(/*convertSpace=*/true);
    engine::MeshData slot;
    const auto result = loader.ConvertDracoMesh(slot, bytes, /*requireNormals=*/true, /*requireTangents=*/true,
                                                -1, -1, /*forceStandardLayout=*/false);
    // Being optional does not soften a decode failure.
    if (!result.success) throw InvalidResourceException("Could not load draco mesh file " + meshFileName);
    mesh = std::make_shared<engine::Mesh>();
    // Bounds follow once the tangents are in.
    engine::Mesh::ApplyAndDisposeWritableMeshData(slot, *mesh, engine::MeshUpdateFlags::DontRecalculateBounds);
  }
  if (!mesh && isRequired) throw InvalidResourceException("Could not decode draco mesh file " + meshFileName);

  if (projectTangents) {
    ProjectTangents(*mesh);
  } else {
    CalculateDefaultTangents(*mesh);
  }
  mesh->RecalculateBounds();
  mesh->SetName(meshFileName);
  return mesh;
}

void DracoLoader::LoadDracoMesh(const engine::ZipArchive& zipFile, const std::string& meshFileName,
                                bool isRequired, bool projectTangents, const MeshLoaded& onMeshLoaded) {
  try {
    std::shared_ptr<engine::Mesh> mesh;
    {
      std::optional<std::vector<std::uint8_t>> buffer;
      try {
        buffer = FileUtil::ReadFile(zipFile, meshFileName);
      } catch (const InvalidResourceException&) {
        // An optional entry swallows just this exception type; any other read error still reaches
        // the outer catch and fails the load.
        if (isRequired) {
          throw InvalidResourceException("Exception while loading draco mesh file " + meshFileName,
                                         std::current_exception());
        }
      }
      if (!buffer) {
        if (isRequired) throw InvalidResourceException("Could not load draco mesh binary file " + meshFileName);
        return;
      }
      mesh = DecodeDracoMesh(*buffer, meshFileName, isRequired, projectTangents);
      // While the archive is read ahead, the collision shape is built on a worker meanwhile.
      if (Shared::EntryPrefetch::Active(zipFile)) engine::MeshShapeCache::Prepare(mesh);
    }  // the encoded bytes are released here, before the callback runs
    // Runs inside the try, so an exception from the callback is also reported as a failed load of
    // this mesh.
    if (onMeshLoaded) onMeshLoaded(mesh);
  } catch (...) {
    // Wraps exceptions that are already InvalidResourceException too, so when a required entry
    // cannot be read, the original error sits two levels down.
    throw InvalidResourceException("Exception while loading mesh " + meshFileName, std::current_exception());
  }
}

void DracoLoader::ProjectTangents(engine::Mesh& mesh) {
  if (!IsTriangleMesh(mesh)) return;
  // Normals and coordinates are computed aside, so the mesh's own are never touched.
  mesh.RecalculatePlanarTangents();
}

void DracoLoader::CalculateDefaultTangents(engine::Mesh& mesh) {
  if (!IsTriangleMesh(mesh)) return;
  mesh.RecalculateTangents();
}

}  // namespace Talvik::Features::HoleMap
