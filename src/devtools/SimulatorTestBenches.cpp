/*
 * Lets a developer fire drive and putt shots from the keyboard and see where they go. A single
 * shot takes one path: UpdateParameters writes start, heading and speed into the bench's parameter
 * object, MakeConditions wraps that object, and Simulate passes it to the shared simulator. The
 * result goes to playback on the ball or to a debug drawing. Simulate does not refresh the
 * parameters itself, so UpdateParameters has to run before it. The drive bench adds a timed batch
 * that works on copies of its parameters.
 */
#include "src/devtools/SimulatorTestBenches.h"

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Keyboard.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/DriveShotConditions.h"
#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/ballflight/sim/ShotSimEditorHelper.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/shared/util/FloatExtensions.h"

namespace Talvik::Features::ShotSim::Test {

using engine::KeyCode;
using engine::Keyboard;

void SimTestBenchBase::Update() {
  if (Keyboard::GetKeyDown(KeyCode::Space)) RunSingleSim();
  OnOtherKeys();
  auto* playbacks = SimPlaybackEngineProvider::Instance();
  // With no playback provider the trail is drawn too, as nothing can then be playing.
  if (_liveUpdateShotTrail && !(playbacks && playbacks->AreAnyPlaybacksActive())) {
    UpdateParameters();
    _previewSimResults = Simulate();
    ShotSimEditorHelper::DebugDraw(_previewSimResults.get(), 0.0f);
  }
}

void SimTestBenchBase::RunSingleSim() {
  UpdateParameters();
  auto result = Simulate();
  auto* playbacks = SimPlaybackEngineProvider::Instance();
  if (result && playbacks) playbacks->PlayOneShot(result, _ball.get());
}

std::shared_ptr<SimulationResult> SimTestBenchBase::Simulate() const {
  auto* simulator = ShotSimulatorProvider::Instance();
  if (!simulator) return nullptr;
  return simulator->RunSingleSimulation(MakeConditions(), Constants::DefaultMaxInstantSimulationSteps, std::nullopt,
                                        false);
}

// The channel's events are heard only so that the simulator raises them while a bench runs.
void DrivingTestController::OnEnable() {
  if (!_shotSimChannel) return;
  _startedToken = _shotSimChannel->OnSimStarted.Add(this, [](const ShotConditionsBase&) {});
  _stepToken = _shotSimChannel->OnSimStep.Add(this, [](const SimulationSnapshot&) {});
  _completedToken = _shotSimChannel->OnSimCompleted.Add(this, [](const std::shared_ptr<SimulationResult>&) {});
}

void DrivingTestController::OnDisable() {
  if (!_shotSimChannel) return;
  _shotSimChannel->OnSimStarted.Remove(_startedToken);
  _shotSimChannel->OnSimStep.Remove(_stepToken);
  _shotSimChannel->OnSimCompleted.Remove(_completedToken);
}

void DrivingTestController::RunSingleSim() {
  engine::Log::Info("Running Single Sim");
  SimTestBenchBase::RunSingleSim();
}

void DrivingTestController::OnOtherKeys() {
  if (Keyboard::GetKeyDown(KeyCode::Alpha1)) RunSimulations();
}

void DrivingTestController::UpdateParameters() {
  if (!_spawnPoint) return;
  // Raised by one radius so that the ball rests on the spawn point instead of being centred in it.
  const engine::Vector3 position = _spawnPoint->position() + engine::Vector3::up() * BallInfo::TypicalBall()->Radius;
  _launchParameters->Position_m = position;
  // The start point is already written here; without a target, heading and speed keep their
  // earlier values.
  if (!_target) return;
  if (_aimAtTarget) _launchParameters->TargetHeading_deg = ShotSimUtility::GetTargetHeading(position, _target->position());
  if (_adjustSpeedForTarget && _shotEstimateData) {
    // The estimate depends on the spin and elevation already in the parameters and on the
    // straight-line distance; an empty answer leaves the speed as it was.
    const auto speed = _shotEstimateData->EstimateRequiredSpeed(
        _launchParameters->SpinRate_rpm, _launchParameters->ElevationAngle_deg,
        engine::Vector3::Distance(position, _target->position()));
    if (speed) _launchParameters->BallSpeed_mps = *speed;
  }
}

// Takes the launch data as a pointer and does not copy it: MakeConditions passes the bench's own
// object, so later changes to that reach these conditions, while the batch passes a copy for each
// shot.
std::shared_ptr<ShotConditionsBase> DrivingTestController::ConditionsFor(std::shared_ptr<LaunchParameters> launch) const {
  auto conditions = std::make_shared<DriveShotConditions>();
  conditions->AtmosphereData = _atmosphereData;
  conditions->BallData = BallInfo::TypicalBall();
  conditions->LaunchData = std::move(launch);
  return conditions;
}

std::shared_ptr<ShotConditionsBase> DrivingTestController::MakeConditions() const {
  return ConditionsFor(_launchParameters);
}

std::vector<std::shared_ptr<ShotConditionsBase>> DrivingTestController::BatchConditions() const {
  std::vector<std::shared_ptr<ShotConditionsBase>> batch;
  // With _simCount at 10, b runs from 0 to 9 and the headings go up by 9 degrees from -45 to 36;
  // 45 would belong to b = 10. The count is a float, so 2.5 gives three shots, and zero or less
  // gives an empty batch.
  for (int b = 0; static_cast<float>(b) < _simCount; ++b) {
    // Each shot needs its own copy, or all of them would end up with the last heading.
    auto launch = std::make_shared<LaunchParameters>(*_launchParameters);
    launch->TargetHeading_deg = Shared::FloatExtensions::Fit(static_cast<float>(b), 0.0f, _simCount, -45.0f, 45.0f);
    batch.push_back(ConditionsFor(std::move(launch)));
  }
  return batch;
}

void DrivingTestController::RunSimulations() {
  engine::Log::Info("Running Sims");
  auto* simulator = ShotSimulatorProvider::Instance();
  if (!simulator) return;
  const auto batch = BatchConditions();
  // Only the simulator call is timed; building the batch and drawing the paths stay outside.
  const auto started = std::chrono::steady_clock::now();
  const auto results = simulator->RunSimulations(batch, BatchMaxSteps, true);
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  engine::Log::Info("Sim time: " + std::to_string(elapsed) + "ms");
  for (const auto& result : results) ShotSimEditorHelper::DebugDraw(result.get(), BatchDrawSeconds);
}

void PuttingTestController::UpdateParameters() {
  if (!_spawnPoint) return;
  const engine::Vector3 position = _spawnPoint->position() + engine::Vector3::up() * BallData->Radius;
  _puttParameters->Position_m = position;
  if (!_target) return;
  if (_aimAtTarget) {
    // Aims from the ball where one is set, and from the raised spawn point otherwise.
    const engine::Vector3 from = _ball ? _ball->position() : position;
    _puttParameters->TargetHeading_deg =
        engine::Vector3::SignedAngle(engine::Vector3::forward(), _target->position() - from, engine::Vector3::up());
  }
  if (_adjustSpeedForTarget && _shotEstimateData) {
    const auto speed = _shotEstimateData->EstimateRequiredSpeed(engine::Vector3::Distance(position, _target->position()));
    if (speed) _puttParameters->BallSpeed_mps = *speed;
  }
}

std::shared_ptr<ShotConditionsBase> PuttingTestController::MakeConditions() const {
  auto conditions = std::make_shared<PuttShotConditions>();
  conditions->BallData = BallData;
  conditions->PuttData = _puttParameters;
  return conditions;
}

}  // namespace Talvik::Features::ShotSim::Test
