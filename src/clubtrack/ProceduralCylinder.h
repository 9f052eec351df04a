#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace Talvik::GameModes::ClubTrack {

// An open-seamed cylinder with capped ends along +y, from the base at the object's origin;
// built into the object's mesh filter.
class ProceduralCylinder : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.ProceduralCylinder")
 public:
  static constexpr std::int32_t DEFAULT_RADIAL_SEGMENTS = 8;
  static constexpr std::int32_t DEFAULT_HEIGHT_SEGMENTS = 2;
  static constexpr std::int32_t MIN_RADIAL_SEGMENTS = 3;
  static constexpr std::int32_t MIN_HEIGHT_SEGMENTS = 1;
  static constexpr float DEFAULT_RADIUS = 0.5f;
  static constexpr float DEFAULT_HEIGHT = 1.0f;

  std::int32_t _radialSegments = DEFAULT_RADIAL_SEGMENTS;
  std::int32_t _heightSegments = DEFAULT_HEIGHT_SEGMENTS;
  float _radius = DEFAULT_RADIUS;
  float _length = DEFAULT_HEIGHT;

  void Rebuild();
  void AssignDefaultShader();
  const std::shared_ptr<engine::Mesh>& modelMesh() const { return _modelMesh; }
  std::int32_t numVertexColumns() const { return _numVertexColumns; }
  std::int32_t numVertexRows() const { return _numVertexRows; }

 private:
  std::shared_ptr<engine::Mesh> _modelMesh;
  engine::Ref<engine::MeshFilter> _meshFilter;
  std::int32_t _numVertexColumns = 0, _numVertexRows = 0;
};

}  // namespace Talvik::GameModes::ClubTrack
