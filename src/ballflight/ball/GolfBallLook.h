#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace Talvik::Features::Ball {

// The ball's picture: a white sphere of the ball's radius on a child "BallMesh" (so it can be
// drawn larger from afar without scaling the ball) and a tracer-coloured trail on the root.
class GolfBallLook {
 public:
  static constexpr const char* MeshChildName = "BallMesh";

  // A unit-radius-times-`radius` latitude/longitude sphere with normals; shared by every ball.
  static std::shared_ptr<engine::Mesh> SphereMesh(float radius, int rings = 12, int segments = 16);
  // Adds the mesh child and the trail to a ball template's root.
  static void Dress(engine::GameObject& root);
};

}  // namespace Talvik::Features::Ball
