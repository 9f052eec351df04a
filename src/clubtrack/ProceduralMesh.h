#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace Talvik::GameModes::ClubTrack {

// What the chart mesh builders share: the mesh of the last rebuild, shown through the object's
// mesh filter, the size of its vertex grid, and a plain white default material.
class ProceduralMesh : public engine::Behaviour {
 public:
  const std::shared_ptr<engine::Mesh>& modelMesh() const { return _modelMesh; }
  std::int32_t numVertexColumns() const { return _numVertexColumns; }
  std::int32_t numVertexRows() const { return _numVertexRows; }

 protected:
  ProceduralMesh() = default;

  // A new, empty mesh called `name`, shown through the object's mesh filter (where it has one),
  // with a vertex grid of `columns` by `rows`.
  engine::Mesh& StartMesh(const char* name, std::int32_t columns, std::int32_t rows);
  // A new white material drawn with `shader`, as the renderer's shared material.
  void AssignMaterial(const char* shader);

 private:
  std::shared_ptr<engine::Mesh> _modelMesh;
  engine::Ref<engine::MeshFilter> _meshFilter;
  std::int32_t _numVertexColumns = 0, _numVertexRows = 0;
};

}  // namespace Talvik::GameModes::ClubTrack
