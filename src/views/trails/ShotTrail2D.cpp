/*
 * Feeds the flight points to a line renderer, found or added on the same object, and hands that
 * renderer and its material to the base class, which then fades and reveals the trail.
 */
#include "src/views/trails/ShotTrail2D.h"

#include "engine/core/GameObject.h"

namespace Talvik::Features::ShotTrails {

void ShotTrail2D::CreateMesh(std::span<const engine::Vector3> points) {
  engine::LineRenderer* line = _lineRenderer.get();
  if (!line) line = GetComponent<engine::LineRenderer>();
  if (!line) line = gameObject()->AddComponent<engine::LineRenderer>();
  // Kept so that a later call reuses this renderer.
  _lineRenderer = engine::Ref<engine::LineRenderer>(line);
  line->SetEnabled(true);
  line->SetPositions(std::vector<engine::Vector3>(points.begin(), points.end()));
  // The line's own material instance, so each trail fades on its own.
  if (!_material && line->sharedMaterial()) {
    _material = std::make_shared<engine::Material>(*line->sharedMaterial());
    line->SetSharedMaterial(_material);
  }
  _renderer = engine::Ref<engine::Behaviour>(line);
  _pointCount = static_cast<int>(points.size());
}

}  // namespace Talvik::Features::ShotTrails
