#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"

namespace Talvik::Features::ShotSim {

// The hit as measured: where the ball lay, how fast it left, and the target line it was
// aimed along. Angles in degrees.
class ShotParametersBase {
 public:
  static constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

  engine::Vector3 Position_m;
  float BallSpeed_mps = NaN;
  float TargetHeading_deg = 0.0f;       // heading of the target line, positive toward +x
  float TargetHeading_distance = 0.0f;  // straight-line distance ball to target
  float RelativeHeading_deg = NaN;      // launch direction relative to the target line
  float ElevationAngle_deg = NaN;
  float ShotPowerModifier = 1.0f;  // multiplier on the ball speed

  ShotParametersBase() = default;
  ShotParametersBase(const ShotParametersBase&) = default;
  ShotParametersBase& operator=(const ShotParametersBase&) = default;
  virtual ~ShotParametersBase() = default;

  // Relative to the target line; the flight model turns it by the target heading.
  virtual engine::Vector3 BallVelocity_mps() const = 0;
  virtual bool IsValid() const = 0;
  // The first field that makes the hit not valid, with its value; none when it is valid.
  virtual std::optional<std::string> InvalidField() const = 0;
  virtual std::size_t GetHashCode() const = 0;

 protected:
  // The measured values and the target line from ball to target, as both builders take them.
  // "name = value", for the warning about a field that is not valid.
  static std::string Field(const char* name, float value);
  void SetMeasuredHit(const engine::Vector3& ballPosition, const engine::Vector3& targetPosition, float ballSpeed,
                      float launchDirection, float launchAngle);
};

}  // namespace Talvik::Features::ShotSim
