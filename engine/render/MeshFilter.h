#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh a renderer on the same object draws. The shared mesh may be
// used by other filters and colliders too; mesh() gives this filter its own copy.
class MeshFilter final : public Component {
  TALVIK_TYPE("UnityEngine.MeshFilter")
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    _ownInstance = false;
  }
  // This filter's own instance: the shared mesh is copied on the first call
  // (an empty mesh is made when there is none); later calls return the copy.
  const std::shared_ptr<Mesh>& mesh();
  void SetMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    _ownInstance = true;
  }

 private:
  std::shared_ptr<Mesh> _mesh;
  bool _ownInstance = false;
};

}  // namespace engine
