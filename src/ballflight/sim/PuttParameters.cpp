/*
 * Builds a putt from the device's measurements, checks it, and derives its launch velocity and
 * hash. The velocity uses only the heading relative to the target; PuttShotSimulator adds the
 * target heading.
 */
#include "src/ballflight/sim/PuttParameters.h"

#include <cmath>

#include "src/ballflight/sim/SimHash.h"

namespace Talvik::Features::ShotSim {

std::shared_ptr<PuttParameters> PuttParameters::FromDevicePuttDataDTO(const Shared::DevicePuttDataDTO& puttData,
                                                                      const engine::Vector3& ballPosition,
                                                                      const engine::Vector3& targetPosition) {
  auto putt = std::make_shared<PuttParameters>();
  putt->SetMeasuredHit(ballPosition, targetPosition, puttData.ballSpeed, puttData.launchDirection,
                       puttData.launchAngle);
  return putt;
}

engine::Vector3 PuttParameters::BallVelocity_mps() const {
  // Degrees to radians. Heading 0 points along +z and 90 along +x.
  const float az = RelativeHeading_deg * 0.017453292f;
  return engine::Vector3(std::sin(az), 0.0f, std::cos(az)) * BallSpeed_mps;
}

bool PuttParameters::IsValid() const { return !InvalidField(); }

std::optional<std::string> PuttParameters::InvalidField() const {
  // Written as a negation so that NaN fails too. The first bad field is the one reported.
  if (!(BallSpeed_mps > 0.0f)) return Field("BallSpeed_mps", BallSpeed_mps);
  if (std::isnan(RelativeHeading_deg)) return Field("RelativeHeading_deg", RelativeHeading_deg);
  if (std::isnan(TargetHeading_deg)) return Field("TargetHeading_deg", TargetHeading_deg);
  return std::nullopt;
}

std::size_t PuttParameters::GetHashCode() const {
  // Elevation is left out, so putts that differ only in it hash alike.
  return SimHash().Add(Position_m).Add(BallSpeed_mps).Add(RelativeHeading_deg).Add(TargetHeading_deg).Value();
}

}  // namespace Talvik::Features::ShotSim
