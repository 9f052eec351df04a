#include "src/ballflight/sim/SurfaceBoundsTrigger.h"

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
  engine::RaycastHit hit;
  if (!Shared::TerrainUtil::SampleTerrain(snapshot.Position, _inboundsSurface, hit)) simulator->StopSim();
}

}  // namespace Talvik::Features::ShotSim
