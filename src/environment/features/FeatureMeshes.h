#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Talvik::Features::HoleMap {

// Small procedural meshes for the feature templates, vertex-coloured, flat-shaded.
class FeatureMeshes {
 public:
  FeatureMeshes() = delete;
  // A tapered cylinder standing on y = 0.
  static std::shared_ptr<engine::Mesh> Trunk(float radius, float height, int segments, engine::Color color);
  // Stacked cones (a conifer's crown), from y0 up, each tier narrower.
  static std::shared_ptr<engine::Mesh> ConeTiers(int tiers, float y0, float height, float radius, int segments,
                                                 engine::Color color);
  // A few overlapping lumpy balls (a broadleaf crown or a bush).
  static std::shared_ptr<engine::Mesh> Lumps(int lumps, float y0, float radius, int detail, engine::Color color,
                                             unsigned seed);
  // A squashed, jittered ball resting on y = 0.
  static std::shared_ptr<engine::Mesh> Rock(float radius, float squash, int detail, engine::Color color, unsigned seed);
  // A flat disc on y = 0 with uv (0..1) across it, facing up.
  static std::shared_ptr<engine::Mesh> Disc(float radiusX, float radiusZ, int segments);
  // Two crossed upright cards cut to an outline (triangles of (across, up) points, three a
  // triangle), shaded from bottom to top over height, their normals leaning out from the
  // upright axis as a round shape's would, so they light alike from either side.
  static std::shared_ptr<engine::Mesh> CrossedCards(const std::vector<engine::Vector2>& outline, float radius,
                                                    float height, engine::Color top, engine::Color bottom);
  // Blades fanning out of the ground.
  static std::shared_ptr<engine::Mesh> Tuft(int blades, float height, float spread, engine::Color color, unsigned seed);
};

}  // namespace Talvik::Features::HoleMap
