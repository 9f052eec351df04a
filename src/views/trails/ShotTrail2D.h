#pragma once

#include "engine/fx/TrailRenderer.h"
#include "src/views/trails/ShotTrailBase.h"

namespace Talvik::Features::ShotTrails {

// A trail drawn as a screen-facing line; the texture spans the whole line once, an equal share
// per segment.
class ShotTrail2D : public ShotTrailBase {
  TALVIK_TYPE("Talvik.Features.ShotTrails.ShotTrail2D")
 public:
  void CreateMesh(std::span<const engine::Vector3> points) override;

 private:
  engine::Ref<engine::LineRenderer> _lineRenderer;
};

}  // namespace Talvik::Features::ShotTrails
