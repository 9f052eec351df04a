#pragma once
// Plain value types of the builder. The tool stands alone (no engine), so it
// keeps its own few vector types: doubles while evaluating the description,
// floats for what goes into the Draco files.

#include <array>
#include <cstdint>
#include <vector>

namespace Talvik::Tools {

// A horizontal position: world x and world z (y is up).
struct Vec2d {
  double x = 0;
  double z = 0;
};

struct Vec3d {
  double x = 0;
  double y = 0;
  double z = 0;
};

struct Vec2f {
  float x = 0;
  float y = 0;
};

struct Vec3f {
  float x = 0;
  float y = 0;
  float z = 0;
};

using Triangle = std::array<std::uint32_t, 3>;

// One layer's geometry in world space (left-handed, y up), triangles wound
// so that Cross(b - a, c - a) is the front normal.
struct WorldMesh {
  std::vector<Vec3f> positions;
  std::vector<Vec3f> normals;  // empty: the layer carries positions only
  std::vector<Vec2f> uvs;      // empty or one per position
  std::vector<Triangle> triangles;
};

}  // namespace Talvik::Tools
