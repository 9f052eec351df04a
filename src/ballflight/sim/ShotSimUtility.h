#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "src/ballflight/sim/DriveShotConditions.h"
#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/ballflight/sim/ShotConditionsBase.h"
#include "src/shared/records/BaseFullShotDataDTO.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/records/FullPuttDataDTO.h"
#include "src/shared/settings/ShotPowerPenalty.h"

namespace Talvik::Features::ShotSim {

// Turns host shot records into shot conditions, and the small geometry the simulators share.
class ShotSimUtility {
 public:
  // Drive conditions for a launch record, putt conditions for a putt record, each with the
  // penalty's power modifier. Any other record, or one without its ball or putt data, logs
  // "Unrecognized shotData type: " with the record's JSON and gives none.
  static std::shared_ptr<ShotConditionsBase> GetShotConditions(const Shared::BaseFullShotDataDTO* shotData,
                                                               const engine::Vector3& ballPosition,
                                                               const engine::Vector3& targetPosition,
                                                               Shared::ShotPowerPenalty shotPowerPenalty);
  // Air density and wind from the environment settings at the time of the call. A record
  // without ball data logs the warning above and gives none.
  static std::shared_ptr<DriveShotConditions> GetDriveShotConditions(const Shared::FullLaunchDataDTO& shotData,
                                                                     const engine::Vector3& ballPosition,
                                                                     const engine::Vector3& targetPosition);
  // The environment is not consulted. A record without putt data: the warning, none.
  static std::shared_ptr<PuttShotConditions> GetPuttShotConditions(const Shared::FullPuttDataDTO& shotData,
                                                                   const engine::Vector3& ballPosition,
                                                                   const engine::Vector3& targetPosition);

  // Signed degrees about up from +z to the flattened ball-to-target vector, positive toward
  // +x, in [-180, 180]; 0 for a target straight above or at the ball.
  static float GetTargetHeading(const engine::Vector3& ballPosition, const engine::Vector3& targetPosition);
  // The target point rebuilt from the heading and distance of the parameters.
  static engine::Vector3 GetTargetPosition(const ShotParametersBase& shotParameters);

  // Seven info lines for full-swing conditions; nothing for any other.
  static void Dump(const ShotConditionsBase* shotConditions);
};

}  // namespace Talvik::Features::ShotSim
