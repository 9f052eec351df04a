/*
 * Decodes layer files from a zip archive and attaches the resulting meshes to scene objects.
 * LoadMesh fills an existing object, while LoadNumberedMeshes creates one copy of a prefab per
 * file. Both end in AssignMesh, which sets up drawing and collision before it tells the caller.
 */
#include "src/environment/terrain/TerrainMeshLoader.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/environment/terrain/DracoLoader.h"
#include "src/shared/util/CollisionMesh.h"
#include "src/shared/util/FileUtil.h"

namespace Talvik::Features::HoleMap {

void TerrainMeshLoader::LoadMesh(const engine::ZipArchive& zipFile, const std::string& fileName, bool isRequired,
                                 bool projectTangents, engine::GameObject* meshObject,
                                 std::shared_ptr<engine::Material> material,
                                 const MeshObjectLoaded& onMeshObjectLoaded) const {
  DracoLoader::LoadDracoMesh(zipFile, fileName, isRequired, projectTangents,
                             [&](const std::shared_ptr<engine::Mesh>& mesh) {
                               // Without a mesh the object stays as it was and the callback is not
                               // run.
                               if (mesh) AssignMesh(meshObject, mesh, material, onMeshObjectLoaded);
                             });
}

void TerrainMeshLoader::LoadNumberedMeshes(const engine::ZipArchive& zipFile, const std::string& fileName,
                                           bool projectTangents, const engine::PrefabRef& prefab,
                                           engine::Transform* parent, std::shared_ptr<engine::Material> material,
                                           const MeshObjectLoaded& onMeshObjectLoaded) const {
  bool foundNumbered = false;
  for (int i = MinMeshIndex; i < MaxMeshIndex; ++i) {
    const std::string name = fileName + "_" + std::to_string(i);
    // The first gap ends the series: with _1, _2 and _4 in the archive, only _1 and _2 are loaded.
    if (!Shared::FileUtil::ContainsFile(zipFile, name + ".drc")) break;
    // Set because the file exists, whether or not it yields a mesh, so the unnumbered file is
    // never loaded in addition to numbered ones.
    foundNumbered = true;
    // Required, since the file is known to be present; the unnumbered fallback below is optional.
    DracoLoader::LoadDracoMesh(zipFile, name + ".drc", true, projectTangents,
                               [&](const std::shared_ptr<engine::Mesh>& mesh) {
                                 if (mesh) InstantiateNumberedMesh(mesh, material, name, prefab, parent, onMeshObjectLoaded);
                               });
  }
  if (foundNumbered) return;
  DracoLoader::LoadDracoMesh(zipFile, fileName + ".drc", false, projectTangents,
                             [&](const std::shared_ptr<engine::Mesh>& mesh) {
                               if (mesh) InstantiateNumberedMesh(mesh, material, fileName, prefab, parent, onMeshObjectLoaded);
                             });
}

void TerrainMeshLoader::InstantiateNumberedMesh(std::shared_ptr<engine::Mesh> mesh,
                                                std::shared_ptr<engine::Material> material,
                                                const std::string& meshName, const engine::PrefabRef& prefab,
                                                engine::Transform* parent,
                                                const MeshObjectLoaded& onMeshObjectLoaded) const {
  engine::GameObject* copy = engine::Instantiate(prefab, parent);
  if (!copy) return;
  // Named before AssignMesh so that the callback already sees the final name.
  copy->SetName(meshName);
  AssignMesh(copy, std::move(mesh), std::move(material), onMeshObjectLoaded);
}

// A null target drops the mesh without running the callback. The mesh itself must not be null.
void TerrainMeshLoader::AssignMesh(engine::GameObject* target, std::shared_ptr<engine::Mesh> mesh,
                                   std::shared_ptr<engine::Material> material,
                                   const MeshObjectLoaded& onMeshObjectLoaded) {
  if (!target) return;
  // A large drawn layer is split into spatial chunks so a view draws only what it sees.
  if (target->GetComponent<engine::Renderer>() && mesh->indexBuffer().size() / 3 > ChunkedTriangles) {
    // Counted in triangles: 49152 indices are exactly 16384 triangles and stay whole, one triangle
    // more is split. It happens before the filter and collision receive the mesh, and objects
    // without a renderer are left unsplit.
    mesh->SplitIntoChunks(ChunkSize);
  }
  if (auto* filter = target->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh);
  // A null material leaves the renderer with the one it already has.
  if (material)
    if (auto* renderer = target->GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(material);
  Shared::CollisionMesh::Assign(*target, mesh);
  // Last, because handlers read what was set above: Greens and the extrusion handlers take the
  // mesh from the filter.
  if (onMeshObjectLoaded) onMeshObjectLoaded(target);
}

}  // namespace Talvik::Features::HoleMap
