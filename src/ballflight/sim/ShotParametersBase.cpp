/*
 * Stores a measured hit in the fields shared by the shot parameter types, deriving the target line
 * from its two end points, and formats a field for warnings.
 */
#include "src/ballflight/sim/ShotParametersBase.h"

#include "engine/io/JsonNumberText.h"
#include "src/ballflight/sim/ShotSimUtility.h"

namespace Talvik::Features::ShotSim {

std::string ShotParametersBase::Field(const char* name, float value) {
  return std::string(name) + " = " + engine::JsonNumberText::Float(value);
}

void ShotParametersBase::SetMeasuredHit(const engine::Vector3& ballPosition, const engine::Vector3& targetPosition,
                                        float ballSpeed, float launchDirection, float launchAngle) {
  Position_m = ballPosition;
  TargetHeading_deg = ShotSimUtility::GetTargetHeading(ballPosition, targetPosition);
  // Height counts too: 3 m up and 4 m along give 5.
  TargetHeading_distance = engine::Vector3::Distance(ballPosition, targetPosition);
  BallSpeed_mps = ballSpeed;
  RelativeHeading_deg = launchDirection;
  ElevationAngle_deg = launchAngle;
}

}  // namespace Talvik::Features::ShotSim
