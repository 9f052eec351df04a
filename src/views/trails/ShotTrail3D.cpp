/*
 * Builds a tube mesh from the flight points with a short-lived builder component, then leaves the
 * mesh renderer and its material to the base class for animation.
 */
#include "src/views/trails/ShotTrail3D.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Talvik::Features::ShotTrails {

void ShotTrail3D::CreateMesh(std::span<const engine::Vector3> points) {
  engine::TubeMeshBuilder* tube = _tubeMeshBuilder.get();
  if (!tube) tube = GetComponent<engine::TubeMeshBuilder>();
  if (!tube) tube = gameObject()->AddComponent<engine::TubeMeshBuilder>();
  tube->SetEnabled(true);
  tube->SetPoints(points);
  tube->edgeCount = TubeEdges;
  tube->radius = TubeRadius;
  tube->Build();
  tube->SetEnabled(false);
  gameObject()->RemoveComponent(tube);
  // Cleared because the builder is gone; a further call finds or adds a new one.
  _tubeMeshBuilder = engine::Ref<engine::TubeMeshBuilder>();
  engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = gameObject()->AddComponent<engine::MeshRenderer>();
  _renderer = engine::Ref<engine::Behaviour>(renderer);
  _material = renderer->material();
  _pointCount = static_cast<int>(points.size());
}

}  // namespace Talvik::Features::ShotTrails
