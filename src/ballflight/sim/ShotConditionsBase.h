#pragma once

#include <memory>

#include "src/ballflight/sim/BallInfo.h"
#include "src/ballflight/sim/ShotMetadata.h"
#include "src/ballflight/sim/ShotParametersBase.h"

namespace Talvik::Features::ShotSim {

// What one simulation is given. The simulators never change it; the references are empty
// until the builder fills them.
class ShotConditionsBase {
 public:
  std::shared_ptr<const BallInfo> BallData;
  std::shared_ptr<ShotMetadata> ExtraInfo;

  ShotConditionsBase() = default;
  ShotConditionsBase(const ShotConditionsBase&) = default;
  ShotConditionsBase& operator=(const ShotConditionsBase&) = default;
  virtual ~ShotConditionsBase() = default;

  virtual ShotParametersBase* HitData() const = 0;
};

}  // namespace Talvik::Features::ShotSim
