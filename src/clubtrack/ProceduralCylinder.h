#pragma once

#include <cstdint>

#include "src/clubtrack/ProceduralMesh.h"

namespace Talvik::GameModes::ClubTrack {

// An open-seamed cylinder with capped ends along +y, from the base at the object's origin;
// built into the object's mesh filter.
class ProceduralCylinder : public ProceduralMesh {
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
  void AssignDefaultShader() { AssignMaterial("Diffuse"); }
};

}  // namespace Talvik::GameModes::ClubTrack
