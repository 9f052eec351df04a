#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "src/ballflight/sim/SimulationSnapshot.h"

namespace Talvik::Features::ShotSim {

class ShotSimChannelSO;

// Stops a simulation once a snapshot falls below the lowest in-bounds height or leaves the
// in-bounds surface.
class SurfaceBoundsTrigger final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotSim.SurfaceBoundsTrigger")
 public:
  // Scene data.
  ShotSimChannelSO* _shotSimChannel = nullptr;
  engine::LayerMask _inboundsSurface;
  float _minInboundsVerticalPosition = -100.0f;

  void OnSimStep(const SimulationSnapshot& snapshot);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _stepToken{};
};

}  // namespace Talvik::Features::ShotSim
