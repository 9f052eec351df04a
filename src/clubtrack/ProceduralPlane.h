#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "src/clubtrack/ProceduralMesh.h"

namespace Talvik::GameModes::ClubTrack {

// A flat grid in the object's x-y plane, centred on its origin, whose corners can be pulled
// to warp it; built into the object's mesh filter.
class ProceduralPlane : public ProceduralMesh {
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
  void AssignDefaultShader() { AssignMaterial("Unlit/Texture"); }
};

}  // namespace Talvik::GameModes::ClubTrack
