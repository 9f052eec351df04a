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

// A flat grid in the object's x-y plane, centred on its origin, whose corners can be pulled
// to warp it; built into the object's mesh filter.
class ProceduralPlane : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.ProceduralPlane")
 public:
  static constexpr std::int32_t DEFAULT_X_SEGMENTS = 10;
  static constexpr std::int32_t DEFAULT_Y_SEGMENTS = 10;
  static constexpr std::int32_t MIN_X_SEGMENTS = 1;
  static constexpr std::int32_t MIN_Y_SEGMENTS = 1;
  static constexpr float DEFAULT_WIDTH = 1.0f;
  static constexpr float DEFAULT_HEIGHT = 1.0f;

  std::int32_t _xSegments = DEFAULT_X_SEGMENTS;
  std::int32_t _ySegments = DEFAULT_Y_SEGMENTS;
  float _width = DEFAULT_WIDTH;
  float _height = DEFAULT_HEIGHT;
  engine::Vector2 _topLeftOffset, _topRightOffset, _bottomLeftOffset, _bottomRightOffset;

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
