#pragma once

#include <memory>

#include "src/ballflight/sim/ShotParametersBase.h"
#include "src/shared/records/DevicePuttDataDTO.h"

namespace Talvik::Features::ShotSim {

// A putt: speed and direction along the ground. The elevation is carried, never used.
class PuttParameters : public ShotParametersBase {
 public:
  static std::shared_ptr<PuttParameters> FromDevicePuttDataDTO(const Shared::DevicePuttDataDTO& puttData,
                                                               const engine::Vector3& ballPosition,
                                                               const engine::Vector3& targetPosition);

  // Speed along (sin az, 0, cos az); ShotPowerModifier does not act on a putt.
  engine::Vector3 BallVelocity_mps() const override;
  // Speed > 0 and neither heading NaN.
  bool IsValid() const override;
  std::optional<std::string> InvalidField() const override;
  std::size_t GetHashCode() const override;
};

}  // namespace Talvik::Features::ShotSim
