/*
 * Holds launch values in degrees, rpm and m/s and derives the radians and vectors for flight from
 * them. The conversions compute from the fields on each call, so an edited field takes effect at
 * once. They do not check their input: InvalidField does that, and a caller has to ask for it.
 */
#include "src/ballflight/sim/LaunchParameters.h"

#include <cmath>

#include "src/ballflight/sim/SimHash.h"

namespace Talvik::Features::ShotSim {

namespace {
constexpr float RpmToRadPerSecond = 0.10471976f;
constexpr float DegToRad = 0.017453292f;
}  // namespace

std::shared_ptr<LaunchParameters> LaunchParameters::FromDeviceLaunchBallDataDTO(
    const Shared::DeviceLaunchBallDataDTO& ballData, const engine::Vector3& ballPosition,
    const engine::Vector3& targetPosition) {
  auto launch = std::make_shared<LaunchParameters>();
  launch->SetMeasuredHit(ballPosition, targetPosition, ballData.ballSpeed, ballData.launchDirection,
                         ballData.launchAngle);
  launch->SpinRate_rpm = ballData.totalSpin;
  launch->SpinAxis_deg = ballData.spinAxis;
  return launch;
}

float LaunchParameters::SpinRate_rads() const { return SpinRate_rpm * RpmToRadPerSecond; }

// A tilt of 0 degrees gives (-1, 0, 0) and 90 degrees gives about (0, -1, 0).
engine::Vector3 LaunchParameters::SpinUnitVector() const {
  const float a = SpinAxis_deg * DegToRad;
  return {-std::cos(a), -std::sin(a), 0.0f};
}

// Relative heading 0 points along +z and +y is up; TargetHeading_deg is not applied here. At 60
// m/s, power modifier 1, heading 0 and elevation 30 the result is about (0, 30, 52).
engine::Vector3 LaunchParameters::BallVelocity_mps() const {
  const float speed = BallSpeed_mps * ShotPowerModifier;
  const float az = RelativeHeading_deg * DegToRad;
  const float el = ElevationAngle_deg * DegToRad;
  return engine::Vector3(std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el)) * speed;
}

bool LaunchParameters::IsValid() const { return !InvalidField(); }

// Returns the first field that fails, or nothing if the launch is usable. The range checks are
// negated so that NaN fails them too; a spin rate of zero is also rejected.
std::optional<std::string> LaunchParameters::InvalidField() const {
  if (!(ElevationAngle_deg > 0.0f && ElevationAngle_deg < 90.0f)) return Field("ElevationAngle_deg", ElevationAngle_deg);
  if (!(BallSpeed_mps > 0.0f)) return Field("BallSpeed_mps", BallSpeed_mps);
  if (!(SpinRate_rads() > 0.0f)) return Field("SpinRate_rpm", SpinRate_rpm);
  if (std::isnan(TargetHeading_deg)) return Field("TargetHeading_deg", TargetHeading_deg);
  if (std::isnan(SpinAxis_deg)) return Field("SpinAxis_deg", SpinAxis_deg);
  if (std::isnan(RelativeHeading_deg)) return Field("RelativeHeading_deg", RelativeHeading_deg);
  return std::nullopt;
}

std::size_t LaunchParameters::GetHashCode() const {
  return SimHash()
      .Add(Position_m)
      .Add(BallSpeed_mps)
      .Add(ElevationAngle_deg)
      .Add(RelativeHeading_deg)
      .Add(SpinRate_rpm)
      .Add(SpinAxis_deg)
      .Add(TargetHeading_deg)
      .Value();
}

}  // namespace Talvik::Features::ShotSim
