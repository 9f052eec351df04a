/*
 * Converts measured shot records into conditions the simulators can run, and works out headings
 * and target points. The dispatcher chooses the drive or putt builder by the record's runtime
 * type. A builder either returns null after a warning or attaches hit parameters, a typical ball
 * and the record's two client keys. The power modifier is written last and only by the dispatcher,
 * so a builder called directly does not set it.
 */
#include "src/ballflight/sim/ShotSimUtility.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/settings/NumberPattern.h"
#include "src/shared/settings/ShotPowerPenaltyExtensions.h"
#include "src/shared/util/NumberText.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::ShotSim {

namespace {

// A new object for each call, so no two conditions share metadata; just the two keys are written.
std::shared_ptr<ShotMetadata> MetadataOf(const Shared::BaseFullShotDataDTO& shotData) {
  auto metadata = std::make_shared<ShotMetadata>();
  metadata->clientShotKey = shotData.clientShotKey;
  metadata->clientSessionKey = shotData.clientSessionKey;
  return metadata;
}

// A record without its measured data cannot be simulated: refused like a foreign record.
void LogUnrecognized(const Shared::BaseFullShotDataDTO* shotData) {
  // A null record is logged with nothing after the colon, since it has no JSON to show.
  Shared::TLog::LogWarning("Unrecognized shotData type: " + (shotData ? shotData->ToJSON() : std::string()));
}

std::string VectorText(const engine::Vector3& v) {
  return "(" + Shared::NumberPattern::Fixed(v.x, 2) + ", " + Shared::NumberPattern::Fixed(v.y, 2) + ", " +
         Shared::NumberPattern::Fixed(v.z, 2) + ")";
}

}  // namespace

std::shared_ptr<ShotConditionsBase> ShotSimUtility::GetShotConditions(const Shared::BaseFullShotDataDTO* shotData,
                                                                      const engine::Vector3& ballPosition,
                                                                      const engine::Vector3& targetPosition,
                                                                      Shared::ShotPowerPenalty shotPowerPenalty) {
  const float modifier = Shared::ShotPowerPenaltyExtensions::ShotPowerModifier(shotPowerPenalty);
  std::shared_ptr<ShotConditionsBase> conditions;
  // A dynamic_cast of a null pointer gives null, so a null record falls through both tests to the
  // warning without a check of its own.
  if (const auto* launch = dynamic_cast<const Shared::FullLaunchDataDTO*>(shotData)) {
    conditions = GetDriveShotConditions(*launch, ballPosition, targetPosition);
  } else if (const auto* putt = dynamic_cast<const Shared::FullPuttDataDTO*>(shotData)) {
    conditions = GetPuttShotConditions(*putt, ballPosition, targetPosition);
  } else {
    LogUnrecognized(shotData);
  }
  // HitData reaches the parameters of a drive or a putt alike, so one line serves both. Any
  // builder called above must have filled them in before it returns.
  if (conditions) conditions->HitData()->ShotPowerModifier = modifier;
  return conditions;
}

std::shared_ptr<DriveShotConditions> ShotSimUtility::GetDriveShotConditions(const Shared::FullLaunchDataDTO& shotData,
                                                                            const engine::Vector3& ballPosition,
                                                                            const engine::Vector3& targetPosition) {
  // The dispatcher logs only when neither type matches, so a launch record without ball data
  // produces this one warning, and the null then skips the modifier step.
  if (!shotData.ballDataDTO) {
    LogUnrecognized(&shotData);
    return nullptr;
  }
  auto conditions = std::make_shared<DriveShotConditions>();
  conditions->LaunchData =
      LaunchParameters::FromDeviceLaunchBallDataDTO(*shotData.ballDataDTO, ballPosition, targetPosition);
  // Each shot gets its own atmosphere object, so changing the air of one does not alter another.
  conditions->AtmosphereData = std::make_shared<AtmosphereParameters>();
  conditions->AtmosphereData->AirDensity_kgpm3 = Shared::EnvironmentSettings::AirDensity();
  conditions->AtmosphereData->WindVelocity_mps = Shared::EnvironmentSettings::WindVelocity();
  conditions->BallData = BallInfo::TypicalBall();
  conditions->ExtraInfo = MetadataOf(shotData);
  return conditions;
}

std::shared_ptr<PuttShotConditions> ShotSimUtility::GetPuttShotConditions(const Shared::FullPuttDataDTO& shotData,
                                                                          const engine::Vector3& ballPosition,
                                                                          const engine::Vector3& targetPosition) {
  if (!shotData.puttDataDTO) {
    LogUnrecognized(&shotData);
    return nullptr;
  }
  auto conditions = std::make_shared<PuttShotConditions>();
  conditions->PuttData = PuttParameters::FromDevicePuttDataDTO(*shotData.puttDataDTO, ballPosition, targetPosition);
  conditions->BallData = BallInfo::TypicalBall();
  conditions->ExtraInfo = MetadataOf(shotData);
  return conditions;
}

float ShotSimUtility::GetTargetHeading(const engine::Vector3& ballPosition, const engine::Vector3& targetPosition) {
  engine::Vector3 flat = targetPosition - ballPosition;
  // Height is dropped so that a raised target does not change the heading. From a ball at the
  // origin to (10, 5, 10) the flat vector is (10, 0, 10), which is 45 degrees; with y kept, the
  // angle to forward would be about 48.2.
  flat.y = 0.0f;
  return engine::Vector3::SignedAngle(engine::Vector3::forward(), flat, engine::Vector3::up());
}

// The inverse of the heading calculation: a forward vector of the stored length is turned about up
// and added to the ball position. With position (1, 0, 2), heading 90 and distance 10 the result
// is (11, 0, 2). Turning about up leaves y alone, so the point comes back at the ball's height,
// whatever the height of the original target.
engine::Vector3 ShotSimUtility::GetTargetPosition(const ShotParametersBase& shotParameters) {
  const engine::Quaternion heading =
      engine::Quaternion::AngleAxis(shotParameters.TargetHeading_deg, engine::Vector3::up());
  return shotParameters.Position_m + heading * engine::Vector3(0.0f, 0.0f, shotParameters.TargetHeading_distance);
}

void ShotSimUtility::Dump(const ShotConditionsBase* shotConditions) {
  const auto* drive = dynamic_cast<const DriveShotConditions*>(shotConditions);
  // Null conditions fail the cast as well, so this one test covers null, putts and drives without
  // launch data.
  if (!drive || !drive->LaunchData) return;
  const LaunchParameters& launch = *drive->LaunchData;
  using Shared::NumberText;
  engine::Log::Info("Position_m: " + VectorText(launch.Position_m));
  engine::Log::Info("BallSpeed_mps: " + NumberText::Float(launch.BallSpeed_mps));
  engine::Log::Info("BallVelocity_mps: " + VectorText(launch.BallVelocity_mps()));
  engine::Log::Info("ElevationAngle_deg: " + NumberText::Float(launch.ElevationAngle_deg));
  engine::Log::Info("RelativeHeading_deg: " + NumberText::Float(launch.RelativeHeading_deg));
  engine::Log::Info("TargetHeading_deg: " + NumberText::Float(launch.TargetHeading_deg));
  engine::Log::Info("TargetHeading_distance: " + NumberText::Float(launch.TargetHeading_distance));
}

}  // namespace Talvik::Features::ShotSim
