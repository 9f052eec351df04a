#include "src/ballflight/sim/SurfaceBoundsTrigger.h"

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
  // Only whether there is playable surface below matters, not which: the first hit answers.
  const engine::Vector3& p = snapshot.Position;
  if (!engine::Physics::Raycast(engine::Vector3(p.x, Shared::TerrainUtil::RaycastOffset, p.z), engine::Vector3::down(),
                                engine::Mathf::Infinity, _inboundsSurface))
    simulator->StopSim();
}

}  // namespace Talvik::Features::ShotSim
