/*
 * Bundles the two parameter sets that a drive simulation reads; both shared pointers start out
 * null and have to be filled before the shot is simulated.
 */
#pragma once

#include <memory>

#include "src/ballflight/sim/AtmosphereParameters.h"
#include "src/ballflight/sim/LaunchParameters.h"
#include "src/ballflight/sim/ShotConditionsBase.h"

namespace Talvik::Features::ShotSim {

// A full swing: launch and atmosphere.
class DriveShotConditions : public ShotConditionsBase {
 public:
  std::shared_ptr<AtmosphereParameters> AtmosphereData;
  std::shared_ptr<LaunchParameters> LaunchData;

  // Non-owning view, null until LaunchData is set.
  ShotParametersBase* HitData() const override { return LaunchData.get(); }
};

}  // namespace Talvik::Features::ShotSim
