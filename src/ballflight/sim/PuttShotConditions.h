/*
 * Shot conditions for a putt; HitData lends out PuttData without ownership and is null until that
 * is set.
 */
#pragma once

#include <memory>

#include "src/ballflight/sim/PuttParameters.h"
#include "src/ballflight/sim/ShotConditionsBase.h"

namespace Talvik::Features::ShotSim {

class PuttShotConditions : public ShotConditionsBase {
 public:
  std::shared_ptr<PuttParameters> PuttData;

  ShotParametersBase* HitData() const override { return PuttData.get(); }
};

}  // namespace Talvik::Features::ShotSim
