#include "src/ballflight/sim/SurfaceBoundsTrigger.h"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "src/ballflight/sim/ShotSimChannelSO.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::ShotSim {

void SurfaceBoundsTrigger::OnEnable() {
  if (_shotSimChannel)
    _stepToken = _shotSimChannel->OnSimStep.Add(this, [this](const SimulationSnapshot& s) { OnSimStep(s); });
}

void SurfaceBoundsTrigger::OnDisable() {
  if (_shotSimChannel) _shotSimChannel->OnSimStep.Remove(_stepToken);
}

void SurfaceBoundsTrigger::OnSimStep(const SimulationSnapshot& snapshot) {
  ShotSimulator* simulator = ShotSimulatorProvider::Instance();
  if (!simulator) return;
  if (snapshot.Position.y < _minInboundsVerticalPosition) simulator->StopSim();
  // Only whether there is playable surface below matters, not which.
  const engine::Vector3& p = snapshot.Position;
  if (IsOverLastTriangle(p)) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(engine::Vector3(p.x, Shared::TerrainUtil::RaycastOffset, p.z), engine::Vector3::down(),
                                hit, engine::Mathf::Infinity, _inboundsSurface)) {
    _last.collider = nullptr;
    simulator->StopSim();
    return;
  }
  RememberTriangle(hit);
}

namespace {

// Inside the triangle seen from above by a margin far beyond the rounding of the ray's own
// edge test: 1/1000 of the triangle in every barycentric weight.
bool InsideFromAbove(const engine::Vector3& p, const engine::Vector3 (&t)[3]) {
  const double ax = t[0].x, az = t[0].z;
  const double e1x = t[1].x - ax, e1z = t[1].z - az, e2x = t[2].x - ax, e2z = t[2].z - az;
  const double area = e1x * e2z - e1z * e2x;
  if (std::abs(area) < 1e-6) return false;
  const double px = p.x - ax, pz = p.z - az;
  const double v = (px * e2z - pz * e2x) / area;
  const double w = (e1x * pz - e1z * px) / area;
  constexpr double margin = 1e-3;
  return v >= margin && w >= margin && 1.0 - v - w >= margin;
}

}  // namespace

bool SurfaceBoundsTrigger::IsOverLastTriangle(const engine::Vector3& position) const {
  const engine::MeshCollider* collider = _last.collider.get();
  if (!collider || !collider->isActiveAndEnabled() || collider->isTrigger()) return false;
  const std::shared_ptr<engine::Mesh>& mesh = collider->sharedMesh();
  if (!mesh || _last.mesh.owner_before(mesh) || mesh.owner_before(_last.mesh) || _last.mesh.expired() ||
      mesh->version() != _last.meshVersion)
    return false;
  if (_last.layerMask != _inboundsSurface.value ||
      (static_cast<std::uint32_t>(_inboundsSurface.value) & (1u << (collider->gameObject()->layer() & 31))) == 0)
    return false;
  if (_last.backfaces != engine::Physics::queriesHitBackfaces()) return false;
  const engine::Matrix4x4& pose = collider->transform()->localToWorldMatrix();
  if (std::memcmp(&pose, &_last.pose, sizeof pose) != 0) return false;
  return InsideFromAbove(position, _last.corners);
}

void SurfaceBoundsTrigger::RememberTriangle(const engine::RaycastHit& hit) {
  _last.collider = nullptr;
  auto* collider = dynamic_cast<engine::MeshCollider*>(hit.collider.get());
  // A trigger surface is left to the ray: whether rays meet triggers is a setting of its own.
  if (!collider || collider->isTrigger() || hit.triangleIndex < 0) return;
  if (!collider->GetTriangle(hit.triangleIndex, _last.corners)) return;
  const std::shared_ptr<engine::Mesh>& mesh = collider->sharedMesh();
  if (!mesh) return;
  _last.collider = collider;
  _last.pose = collider->transform()->localToWorldMatrix();
  _last.mesh = mesh;
  _last.meshVersion = mesh->version();
  _last.layerMask = _inboundsSurface.value;
  _last.backfaces = engine::Physics::queriesHitBackfaces();
}

}  // namespace Talvik::Features::ShotSim
