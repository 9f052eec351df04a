#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/io/ZipArchive.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Talvik::Features::HoleMap {

// Puts decoded layer meshes into their scene objects.
class TerrainMeshLoader {
 public:
  static constexpr int MinMeshIndex = 1;
  static constexpr int MaxMeshIndex = 25;
  using MeshObjectLoaded = std::function<void(engine::GameObject*)>;
  // Drawn layers above this many triangles are split into chunks of this many metres a side.
  static constexpr std::size_t ChunkedTriangles = 16384;
  static constexpr float ChunkSize = 64.0f;

  void LoadMesh(const engine::ZipArchive& zipFile, const std::string& fileName, bool isRequired, bool projectTangents,
                engine::GameObject* meshObject, std::shared_ptr<engine::Material> material,
                const MeshObjectLoaded& onMeshObjectLoaded) const;
  // fileName_1.drc upward while each exists (at most 24), else fileName.drc as optional.
  void LoadNumberedMeshes(const engine::ZipArchive& zipFile, const std::string& fileName, bool projectTangents,
                          const engine::PrefabRef& prefab, engine::Transform* parent,
                          std::shared_ptr<engine::Material> material, const MeshObjectLoaded& onMeshObjectLoaded) const;
  void InstantiateNumberedMesh(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                               const std::string& meshName, const engine::PrefabRef& prefab, engine::Transform* parent,
                               const MeshObjectLoaded& onMeshObjectLoaded) const;
  // Chunks (large drawn layers), filter, renderer material, collision mesh, then the callback.
  static void AssignMesh(engine::GameObject* target, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, const MeshObjectLoaded& onMeshObjectLoaded);
};

}  // namespace Talvik::Features::HoleMap
