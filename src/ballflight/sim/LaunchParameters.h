#pragma once

#include <memory>

#include "src/ballflight/sim/ShotParametersBase.h"
#include "src/shared/records/DeviceLaunchBallDataDTO.h"

namespace Talvik::Features::ShotSim {

// A full swing's launch: speed, angles and spin as the launch monitor measured them.
class LaunchParameters : public ShotParametersBase {
 public:
  float SpinRate_rpm = NaN;
  float SpinAxis_deg = NaN;  // 0 is pure backspin

  static std::shared_ptr<LaunchParameters> FromDeviceLaunchBallDataDTO(const Shared::DeviceLaunchBallDataDTO& ballData,
                                                                       const engine::Vector3& ballPosition,
                                                                       const engine::Vector3& targetPosition);

  float SpinRate_rads() const;
  // (-cos a, -sin a, 0) in the launch frame.
  engine::Vector3 SpinUnitVector() const;

  // Speed x ShotPowerModifier along (sin az cos el, sin el, cos az cos el).
  engine::Vector3 BallVelocity_mps() const override;
  // 0 < elevation < 90, speed > 0, spin > 0, and no heading or spin axis NaN (infinities pass).
  bool IsValid() const override;
  std::optional<std::string> InvalidField() const override;
  std::size_t GetHashCode() const override;

  std::shared_ptr<LaunchParameters> Clone() const { return std::make_shared<LaunchParameters>(*this); }
};

}  // namespace Talvik::Features::ShotSim
