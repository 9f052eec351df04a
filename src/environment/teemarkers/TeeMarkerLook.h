#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Talvik::Features::TeeBoxMarkers {

// How a tee marker looks: a glossy ball on the ground in the tee's colour ("_TeeboxColor" of its
// material) with a white band round its middle, so that even black markers read as markers.
class TeeMarkerLook {
 public:
  static constexpr float Radius = 0.12f;
  static constexpr float BandHalfAngle = 14.0f;  // degrees either side of the equator
  static constexpr const char* Shader = "Talvik/TeeMarker";

  // Adds the marker's mesh and renderer to a template's root (its pivot on the ground).
  static void Dress(engine::GameObject& root);
  // The ball, resting on y = 0; vertex alpha 1 where the tee's colour shows, 0 on the band.
  static std::shared_ptr<engine::Mesh> BallMesh(float radius = Radius, int segments = 20);
  static std::shared_ptr<engine::Material> MakeMaterial();
};

}  // namespace Talvik::Features::TeeBoxMarkers
