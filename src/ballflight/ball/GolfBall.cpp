/*
 * Keeps the ball's trail, meshes and height in step with the state of play. Two flags, one for the
 * trail switch and one for hiding, are combined in ApplyTrail, so they can change in either order
 * without undoing each other, while the meshes simply take the last value set. Awake must find the
 * trail renderer before the trail methods have any effect, and the playback callbacks start the
 * flight line and take the ball out of sight on water.
 */
#include "src/ballflight/ball/GolfBall.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Features::Ball {

void GolfBall::Awake() {
  _trailRenderer = GetComponent<engine::TrailRenderer>();
  // Without a trail or a material on it, _trailMaterial stays null and LateUpdate has nothing to
  // write to.
  if (_trailRenderer && _trailRenderer->sharedMaterial()) {
    // Each ball's trail gets its own material: the ball position written into it is per ball.
    _trailMaterial = std::make_shared<engine::Material>(*_trailRenderer->sharedMaterial());
    _trailRenderer->SetSharedMaterial(_trailMaterial);
  }
  // Flags set before Awake had no renderer to act on, so they take effect here.
  ApplyTrail();
}

void GolfBall::LateUpdate() {
  if (!_trailMaterial) return;
  const engine::Vector3 p = transform()->position();
  _trailMaterial->SetVector("_GolfBallWorldPosition", engine::Vector4(p.x, p.y, p.z, 0.0f));
}

void GolfBall::SetTrailEnabled(bool enabled) {
  _trailEnabled = enabled;
  ApplyTrail();
}

void GolfBall::ClearTrail() {
  if (_trailRenderer) _trailRenderer->Clear();
}

void GolfBall::SetUsePuttingLineThickness(bool usePuttingLineThickness) {
  if (_trailRenderer)
    _trailRenderer->widthMultiplier = usePuttingLineThickness ? PuttingLineThickness : DefaultLineThickness;
}

void GolfBall::SetHidden(bool hidden) {
  _hidden = hidden;
  ApplyTrail();
  // Showing the ball also brings back meshes that SetVisible switched off, since that call leaves
  // no flag behind.
  SetMeshesEnabled(!hidden);
}

void GolfBall::SetVisible(bool visible) { SetMeshesEnabled(visible); }

void GolfBall::ApplyTrail() {
  // A ball hidden with its trail on gets the trail back when shown; one whose trail was switched
  // off meanwhile does not.
  if (_trailRenderer) _trailRenderer->SetEnabled(_trailEnabled && !_hidden);
}

void GolfBall::SetMeshesEnabled(bool enabled) {
  for (engine::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false))
    renderer->SetEnabled(enabled);
}

float GolfBall::RestingHeightOnTerrain(const engine::Vector3& worldPosition) {
  engine::RaycastHit hit;
  // Starting 1 above and sweeping 2 down finds ground that lies somewhat higher than the given
  // point, too.
  const engine::Vector3 origin(worldPosition.x, worldPosition.y + 1.0f, worldPosition.z);
  if (engine::Physics::SphereCast(origin, TypicalBallRadius, engine::Vector3::down(), hit, 2.0f,
                                  Shared::Layers::Get().PhysicsTerrainLayerMask))
    return std::max(worldPosition.y, hit.point.y + TypicalBallRadius + 0.0001f);
  return worldPosition.y;
}

// Only the height is worked out from worldPosition; x and z stay the ball's own, so the ball
// should already stand over that point.
void GolfBall::SetPositionOnTerrainSurface(const engine::Vector3& worldPosition) {
  engine::Vector3 p = transform()->position();
  p.y = RestingHeightOnTerrain(worldPosition);
  transform()->SetPosition(p);
}

void GolfBall::OnSimPlaybackStart(const ShotSim::SimulationResult&) {
  IsPreHit = false;
  // The first playback step moves the ball before the trail's first late update: without
  // this point the line would start a frame's flight away from where the ball was struck.
  if (_trailRenderer && _trailRenderer->isActiveAndEnabled() && _trailRenderer->emitting)
    _trailRenderer->AddPosition(transform()->position());
}

void GolfBall::OnSimPlaybackEnd(const ShotSim::SimulationResult&) {}

void GolfBall::OnSimPlaybackPhysicsEvent(const ShotSim::SimulationResult&, ShotSim::PhysicsEvent physicsEvent) {
  if (physicsEvent.EventType != ShotSim::PhysicsEventType::Collision) return;
  engine::Collider* other = physicsEvent.OtherCollider.get();
  // The splash: the ball is gone from sight, its flight line stays.
  if (other && other->gameObject()->layer() == static_cast<int>(Shared::Layers::Get().WaterLayer)) SetVisible(false);
}

}  // namespace Talvik::Features::Ball
