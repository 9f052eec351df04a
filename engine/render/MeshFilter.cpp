/*
 * Makes the filter's private mesh on demand; the copy replaces the shared pointer, so sharedMesh()
 * then returns it too.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
  if (!_ownInstance) {
    if (_mesh) {
      auto copy = std::make_shared<Mesh>(*_mesh);
      copy->SetName(_mesh->name() + " Instance");
      _mesh = std::move(copy);
    } else {
      _mesh = std::make_shared<Mesh>();
    }
    _ownInstance = true;
  }
  return _mesh;
}

}  // namespace engine
