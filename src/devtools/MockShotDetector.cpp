/*
 * Makes up launches and putts from the positions of the current ball and the tagged target, and
 * either sends them as detected shots or simulates them as a preview. Both paths first refresh the
 * stored shot data through the same two update methods, which do nothing while mode and positions
 * match the last preview. A shot fired at an unchanged aim thus flies the data that was previewed.
 * Sending works on a copy, which may get random human error; the preview uses the stored data and
 * draws its last result again on each call.
 */
#include "src/devtools/MockShotDetector.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Random.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/ballflight/detector/ShotDetectorNativeInterface.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/sim/BallInfo.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/DriveShotConditions.h"
#include "src/ballflight/sim/LaunchParameters.h"
#include "src/ballflight/sim/PuttParameters.h"
#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/ballflight/sim/ShotSimEditorHelper.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/util/TextParsing.h"

namespace Talvik::Features::ShotDetector::Dev {
namespace {

// Positions closer than this (squared metres) are the same aim.
constexpr float kSamePositionSqr = 1e-10f;
// Largest value of GolfClubEnum; 0 is Unknown.
constexpr int kLastClubType = 45;

// Two missing positions count as the same, one missing as different. The bound is on the squared
// distance: 1e-10 is a distance of 0.00001 m, which absorbs rounding noise.
bool Same(const std::optional<engine::Vector3>& a, const std::optional<engine::Vector3>& b) {
  if (!a || !b) return !a && !b;
  return (*a - *b).sqrMagnitude() < kSamePositionSqr;
}

float Spread(float range) { return engine::Random::Range(-range, range); }

bool PreviewPlaybackActive() {
  auto* provider = ShotSim::SimPlaybackEngineProvider::Instance();
  return provider && provider->AreAnyPlaybacksActive();
}

}  // namespace

// Fills both inner data objects at once, because the update and preview methods dereference them
// without a check; neither may be emptied later.
MockShotDetector::MockShotDetector() {
  _launchData.ballDataDTO = Shared::DeviceLaunchBallDataDTO{12.0f, 0.0f, 60.0f, 0.0f, 2800.0f};
  _puttData.puttDataDTO = Shared::DevicePuttDataDTO{0.0f, 0.0f, 2.0f};
}

void MockShotDetector::Start() {
  _nativeInterface.Reset(engine::FindObjectOfType<ShotDetectorNativeInterface>());
}

void MockShotDetector::Update() {
  if (_isLivePreviewEnabled) RenderLivePreview();
}

std::optional<engine::Vector3> MockShotDetector::BallPosition() {
  auto* manager = Ball::GolfBallManagerProvider::Instance();
  auto* ball = manager ? manager->CurrentBall() : nullptr;
  if (!ball) return std::nullopt;
  return ball->transform()->position();
}

std::optional<engine::Vector3> MockShotDetector::TargetPosition() {
  // Looked up by tag on each call, so a target that was moved or replaced counts from the next
  // preview or shot.
  auto* target = engine::GameObject::FindWithTag("ShotTarget");
  if (!target) return std::nullopt;
  return target->transform()->position();
}

// Compares with what RememberPreview stored, so going from launch to putt counts as a change even
// when ball and target stay put.
bool MockShotDetector::SamePositionsAsLastPreview(bool putt, const std::optional<engine::Vector3>& ball,
                                                  const std::optional<engine::Vector3>& target) const {
  return _estimateShotIsPutt == putt && Same(ball, _estimateBallPosition) && Same(target, _estimateTargetPosition);
}

// Returns true when the stored launch was renewed. False covers a missing ball or target, an
// unchanged aim and a failed speed estimate; the old data then stays in place, and the callers may
// still use it.
bool MockShotDetector::UpdateLaunchParameters() {
  const auto ball = BallPosition(), target = TargetPosition();
  if (!ball || !target) return false;
  if (SamePositionsAsLastPreview(false, ball, target)) return false;
  auto& data = *_launchData.ballDataDTO;
  // Height is dropped, so distance is measured along the ground: a target 3 m across, 4 m ahead
  // and 1 m up is 5 m away.
  engine::Vector3 flat = *target - *ball;
  flat.y = 0;
  const float distance = flat.magnitude();
  if (_estimateSpeed) {
    const auto speed = _launchShotEstimateData
                           ? _launchShotEstimateData->EstimateRequiredSpeed(data.totalSpin, data.launchAngle, distance)
                           : std::nullopt;
    // Leaves before the random steps, so a failed estimate changes neither the launch nor the
    // club.
    if (!speed) return false;
    data.ballSpeed = *speed;
  }
  // Comes after the estimate, because it scales the estimated speed: 60 ends up between 30 and 90.
  // Spin is drawn afresh, so the estimate was made with the spin stored before.
  if (_randomizeParameters) {
    data.ballSpeed *= engine::Random::Range(0.5f, 1.5f);
    data.totalSpin = static_cast<float>(engine::Random::Range(1000, 2000));
    data.spinAxis = static_cast<float>(engine::Random::Range(-45, 45));
    data.launchDirection = engine::Random::Range(-15.0f, 15.0f);
  }
  // These draws rely on the integer Range leaving out its upper bound: the bag's size is then a
  // valid limit for an index, and 45 + 1 gives 1 to 45, never Unknown. An empty bag falls back to
  // the full range.
  if (_randomizeClubTypeId) {
    if (_useFakeClubBag && !_fakeClubBag.empty())
      _launchData.clubTypeId = _fakeClubBag[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_fakeClubBag.size())))];
    else
      _launchData.clubTypeId = engine::Random::Range(1, kLastClubType + 1);
  }
  // A new key for each renewed launch; InvokeLaunch replaces it with its own numbered key before
  // sending.
  _launchData.clientShotKey = engine::Guid::NewGuidText();
  return true;
}

// The putt has no speed of its own to fall back on here: without estimate data, or without an
// answer from it, the method returns false and the stored speed stays.
bool MockShotDetector::UpdatePuttParameters() {
  const auto ball = BallPosition(), target = TargetPosition();
  if (!ball || !target) return false;
  if (SamePositionsAsLastPreview(true, ball, target)) return false;
  engine::Vector3 flat = *target - *ball;
  flat.y = 0;
  const auto speed = _puttShotEstimateData ? _puttShotEstimateData->EstimateRequiredSpeed(flat.magnitude())
                                           : std::nullopt;
  if (!speed) return false;
  _puttData.puttDataDTO->ballSpeed = *speed;
  return true;
}

void MockShotDetector::InvokeShot() {
  if (_usePuttMode) InvokePutt();
  else InvokeLaunch();
}

void MockShotDetector::InvokeLaunch() {
  UpdateLaunchParameters();  // the shot goes whatever it found
  // Launches and putts share this counter, so a launch S4 is followed by a putt S5. It moves on
  // even when the shot is dropped below.
  ++_shotId;
  _launchData.clientShotKey = "S" + std::to_string(_shotId);
  _launchData.shotNumber = _shotId;
  _launchData.shotId = _shotId;
  // The trip through JSON yields an independent copy. The error below is added to that copy alone,
  // so it neither builds up from shot to shot nor shows in the preview.
  auto copy = Shared::FullLaunchDataDTO::CreateFromJSON(_launchData.ToJSON());
  if (copy && copy->ballDataDTO && _simulateHumanError) {
    auto& b = *copy->ballDataDTO;
    b.launchAngle += Spread(_humanError.launchAngle);
    b.launchDirection += Spread(_humanError.launchDirection);
    b.ballSpeed += Spread(_humanError.ballSpeed);
    b.spinAxis += Spread(_humanError.spinAxis);
    b.totalSpin += Spread(_humanError.totalSpin);
  }
  if (!_nativeInterface) {
    engine::Log::Warning("MockShotDetector: no shot-message component in the scene; the shot is dropped.");
    return;
  }
  _nativeInterface->OnShotProcessed(copy);
}

// Same steps as InvokeLaunch, with error on the two angles and the speed only, since a putt
// carries no spin here.
void MockShotDetector::InvokePutt() {
  UpdatePuttParameters();
  ++_shotId;
  _puttData.clientShotKey = "S" + std::to_string(_shotId);
  _puttData.shotNumber = _shotId;
  _puttData.shotId = _shotId;
  auto copy = Shared::FullPuttDataDTO::CreateFromJSON(_puttData.ToJSON());
  if (copy && copy->puttDataDTO && _simulateHumanError) {
    auto& p = *copy->puttDataDTO;
    p.launchAngle += Spread(_humanErrorPutt.launchAngle);
    p.launchDirection += Spread(_humanErrorPutt.launchDirection);
    p.ballSpeed += Spread(_humanErrorPutt.ballSpeed);
  }
  if (!_nativeInterface) {
    engine::Log::Warning("MockShotDetector: no shot-message component in the scene; the putt is dropped.");
    return;
  }
  _nativeInterface->OnPuttProcessed(copy);
}

// SimPreview calls this after a simulation has run. Invoking a shot does not, so firing leaves the
// comparison with the last preview as it was.
void MockShotDetector::RememberPreview(const std::optional<engine::Vector3>& ball,
                                       const std::optional<engine::Vector3>& target, bool putt) {
  _estimateBallPosition = ball;
  _estimateTargetPosition = target;
  _estimateShotIsPutt = putt;
}

void MockShotDetector::SimLaunchPreview() { SimPreview(false); }

void MockShotDetector::SimPuttPreview() { SimPreview(true); }

std::shared_ptr<ShotSim::ShotConditionsBase> MockShotDetector::PreviewConditions(bool putt, const engine::Vector3& ball,
                                                                                 const engine::Vector3& target) {
  if (putt) {
    auto conditions = std::make_shared<ShotSim::PuttShotConditions>();
    conditions->BallData = ShotSim::BallInfo::TypicalBall();
    conditions->PuttData = ShotSim::PuttParameters::FromDevicePuttDataDTO(*_puttData.puttDataDTO, ball, target);
    return conditions;
  }
  // Air density and wind are read when a preview is simulated. A change of wind alone does not
  // start a new one; that takes a moved ball or target, a change of mode or a force flag.
  _atmosphereData->AirDensity_kgpm3 = Shared::EnvironmentSettings::AirDensity();
  _atmosphereData->WindVelocity_mps = Shared::EnvironmentSettings::WindVelocity();
  auto conditions = std::make_shared<ShotSim::DriveShotConditions>();
  conditions->BallData = ShotSim::BallInfo::TypicalBall();
  conditions->AtmosphereData = _atmosphereData;
  conditions->LaunchData = ShotSim::LaunchParameters::FromDeviceLaunchBallDataDTO(*_launchData.ballDataDTO, ball, target);
  return conditions;
}

void MockShotDetector::SimPreview(bool putt) {
  const auto ball = BallPosition(), target = TargetPosition();
  if (!ball || !target) return;
  // The one-time request is read before it is cleared, and after the position check, so it waits
  // while the ball or target is missing. Past that point it is spent, whether or not a simulation
  // follows.
  const bool forced = _forceUpdatePreview || _forceUpdatePreviewOnce;
  _forceUpdatePreviewOnce = false;
  auto* simulator = ShotSim::ShotSimulatorProvider::Instance();
  if (!PreviewPlaybackActive() && simulator) {
    // The update must run before the test, forced or not, so that the simulation sees current
    // data. Forcing at an unchanged aim simulates the same parameters again, without new random
    // values.
    const bool changed = putt ? UpdatePuttParameters() : UpdateLaunchParameters();
    if (changed || forced) {
      _previewSimResults = simulator->RunSingleSimulation(PreviewConditions(putt, *ball, *target),
                                                          ShotSim::Constants::DefaultMaxInstantSimulationSteps,
                                                          std::nullopt, false);
      ++_previewSimulationCount;
      RememberPreview(ball, target, putt);
    }
  }
  // Outside the block above, so the last path is still drawn while a playback is active or nothing
  // has changed.
  if (_previewSimResults) ShotSim::ShotSimEditorHelper::DebugDraw(_previewSimResults.get(), 0.0f);
}

// The result can be from an earlier call, and is null until a first simulation has delivered one.
std::shared_ptr<ShotSim::SimulationResult> MockShotDetector::RenderLivePreview() {
  if (_usePuttMode) SimPuttPreview();
  else SimLaunchPreview();
  return _previewSimResults;
}

// Signed angle about the up axis from world forward to the target. Height is dropped first, so a
// raised target straight along forward still gives 0.
float MockShotDetector::GetTargetHeading(const engine::Vector3& ball, const engine::Vector3& target) {
  engine::Vector3 flat = target - ball;
  flat.y = 0;
  return engine::Vector3::SignedAngle(engine::Vector3::forward(), flat, engine::Vector3::up());
}

// Keeps the mode in step with what the app is ready for; other notifications leave it alone, and
// the payload is not used.
void MockShotDetector::NotificationPlugin_OnPostNotification(const std::string& name, const std::string&) {
  if (name == "GolfSimulatorOnReadyForPutt" || name == "OnCoursePracticeOnReadyForPutt") _usePuttMode = true;
  else if (name == "GolfSimulatorOnReadyForShot" || name == "OnCoursePracticeOnReadyForShot") _usePuttMode = false;
}

void MockShotDetector::SetLivePreviewMessage(const std::string& value) {
  std::int32_t on = 0;
  if (!Shared::TextParsing::TryParseInt32(value, on)) {
    engine::Log::Warning("MockShotDetector: SetLivePreview takes 0 or 1, not '" + value + "'.");
    return;
  }
  // Numbers above 0 switch it on, so "2" works like "1", while "0" and "-1" switch it off. Text
  // that does not parse has already returned with the state unchanged.
  _isLivePreviewEnabled = on > 0;
}

void MockShotDetector::SetPuttModeMessage(const std::string& value) {
  std::int32_t on = 0;
  if (!Shared::TextParsing::TryParseInt32(value, on)) {
    engine::Log::Warning("MockShotDetector: SetPuttMode takes 0 or 1, not '" + value + "'.");
    return;
  }
  // Holds until the next such message or ready notification, whichever comes first.
  _usePuttMode = on > 0;
}

const engine::MessageTable* MockShotDetector::Messages() const {
  using T = MockShotDetector;
  static const auto table = engine::MessageTable::Of<T>({
      {"InvokeShot", &T::InvokeShot},
      {"SimLaunchPreview", &T::SimLaunchPreview},
      {"SimPuttPreview", &T::SimPuttPreview},
      {"SetLivePreview", &T::SetLivePreviewMessage},
      {"SetPuttMode", &T::SetPuttModeMessage},
  });
  return &table;
}

}  // namespace Talvik::Features::ShotDetector::Dev
