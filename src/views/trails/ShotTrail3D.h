#pragma once

#include "engine/fx/TubeMeshBuilder.h"
#include "src/views/trails/ShotTrailBase.h"

namespace Talvik::Features::ShotTrails {

// A trail drawn as a thin tube mesh (6 edges, 1 cm radius, open ends), built once: the builder
// is removed right after, so only the mesh and its renderer remain.
class ShotTrail3D : public ShotTrailBase {
  TALVIK_TYPE("Talvik.Features.ShotTrails.ShotTrail3D")
 public:
  static constexpr int TubeEdges = 6;
  static constexpr float TubeRadius = 0.01f;

  void CreateMesh(std::span<const engine::Vector3> points) override;

 private:
  engine::Ref<engine::TubeMeshBuilder> _tubeMeshBuilder;
};

}  // namespace Talvik::Features::ShotTrails
