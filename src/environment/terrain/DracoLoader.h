#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/io/ZipArchive.h"
#include "engine/render/Mesh.h"

namespace Talvik::Features::HoleMap {

// Turns one Draco entry (".drc") of an opened hole archive into a finished
// mesh: decoded with the space conversion, tangents added, bounds set, named
// after the entry. Everything runs inside the call.
class DracoLoader {
 public:
  using MeshLoaded = std::function<void(const std::shared_ptr<engine::Mesh>&)>;

  DracoLoader() = delete;

  // The mesh goes to onMeshLoaded (when given) before the call returns. A
  // missing entry that is not required returns quietly without a callback.
  // Every failure, also one raised by the callback, is an
  // InvalidResourceException "Exception while loading mesh <name>" with the
  // reason as its inner exception.
  static void LoadDracoMesh(const engine::ZipArchive& zipFile, const std::string& meshFileName, bool isRequired,
                            bool projectTangents, const MeshLoaded& onMeshLoaded);

  // The decode of LoadDracoMesh on bytes already read: raises
  // InvalidResourceException "Could not load draco mesh file <name>" for bytes
  // that are no valid Draco data.
  static std::shared_ptr<engine::Mesh> DecodeDracoMesh(std::span<const std::uint8_t> bytes,
                                                       const std::string& meshFileName, bool isRequired,
                                                       bool projectTangents);

  // Tangents from a top-down planar mapping (u, v) = (x, z); normals and
  // texture coordinates stay as they are. Nothing for a point cloud.
  static void ProjectTangents(engine::Mesh& mesh);
  // Tangents from the mesh's own normals and first texture coordinates;
  // nothing for a point cloud.
  static void CalculateDefaultTangents(engine::Mesh& mesh);
};

}  // namespace Talvik::Features::HoleMap
