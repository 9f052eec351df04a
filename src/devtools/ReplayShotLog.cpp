/*
 * Turns one logged launch back into simulation input, runs it and plays the stored result on a
 * temporary ball. ReplayShot first calls ParseShot, which simulates only when the text differs
 * from the one behind _simResult, so repeated replays share one result. Update redraws that
 * result's trail each frame while drawing is on. The simulator and the playback engine come from
 * their providers, and nothing is simulated or played without them.
 */
#include "src/devtools/ReplayShotLog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/io/JsonReader.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/sim/BallInfo.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/DriveShotConditions.h"
#include "src/ballflight/sim/ShotSimEditorHelper.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/devtools/ShotLogEntry.h"

namespace Talvik::Developer {

void ReplayShotLog::ParseShot() {
  // An empty line matches the initial empty text and returns here silently. A line that failed is
  // not remembered, so parsing it again logs its error again.
  if (_shotLogJson == _jsonForSimResult) return;
  std::optional<LaunchLogEntry> entry;
  try {
    entry = engine::JsonReader::Read<LaunchLogEntry>(_shotLogJson);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ReplayShotLog: not a shot log line: ") + e.what());
    return;
  }
  const auto wind = entry && entry->windVelocity_mps ? ShotLogEntry::ParseVectorText(*entry->windVelocity_mps) : std::nullopt;
  const auto position = entry && entry->ballPosition ? ShotLogEntry::ParseVectorText(*entry->ballPosition) : std::nullopt;
  if (!entry || !wind || !position) {
    engine::Log::Error("ReplayShotLog: not a shot log line (its wind or ball position is no vector text).");
    return;
  }
  auto* simulator = Features::ShotSim::ShotSimulatorProvider::Instance();
  if (!simulator) {
    engine::Log::Error("ReplayShotLog: no shot simulator in the scene.");
    return;
  }
  auto atmosphere = std::make_shared<Features::ShotSim::AtmosphereParameters>();
  atmosphere->AirDensity_kgpm3 = entry->airDensity;
  atmosphere->WindVelocity_mps = *wind;
  auto launch = std::make_shared<Features::ShotSim::LaunchParameters>();
  launch->BallSpeed_mps = entry->ballSpeed_mps;
  launch->ElevationAngle_deg = entry->elevationAngle_deg;
  launch->Position_m = *position;
  launch->RelativeHeading_deg = entry->relativeHeading_deg;
  launch->SpinRate_rpm = entry->totalSpin_rpm;
  launch->SpinAxis_deg = entry->spinAxis_deg;
  launch->TargetHeading_deg = entry->targetHeading_deg;
  launch->TargetHeading_distance = entry->targetHeading_distance;
  auto conditions = std::make_shared<Features::ShotSim::DriveShotConditions>();
  conditions->BallData = Features::ShotSim::BallInfo::TypicalBall();
  conditions->AtmosphereData = atmosphere;
  conditions->LaunchData = launch;
  auto result = simulator->RunSingleSimulation(
      conditions, Features::ShotSim::Constants::DefaultMaxInstantSimulationSteps, std::nullopt, false);
  if (!result) return;
  // Result and text are replaced together, only after a successful simulation, so
  // _jsonForSimResult is the line that _simResult came from.
  _simResult = std::move(result);
  _jsonForSimResult = _shotLogJson;
  ++_simulationCount;
}

void ReplayShotLog::ReplayShot() {
  ParseShot();
  auto* playbacks = Features::ShotSim::SimPlaybackEngineProvider::Instance();
  // If the new line was refused, _simResult still holds the previous shot, and that one plays.
  if (!_simResult || !playbacks) return;
  engine::GameObject* ball = _ballTemplate ? engine::Instantiate(_ballTemplate) : engine::GameObject::Create("ReplayBall");
  if (!ball) return;
  _playbackGolfBall.Reset(ball);
  // The callback holds its own handle because _playbackGolfBall moves on to the newest ball when
  // shots overlap; each playback thus destroys its own ball, if it still exists.
  engine::Ref<engine::GameObject> spawned(ball);
  playbacks->PlayOneShot(_simResult, ball->transform(), nullptr, [spawned](Features::ShotSim::SimPlaybackEngine*) {
    if (spawned) engine::Object::Destroy(spawned.get());
  });
}

void ReplayShotLog::Update() {
  if (_debugDrawTrail && _simResult) Features::ShotSim::ShotSimEditorHelper::DebugDraw(_simResult.get(), 0.0f);
}

const engine::MessageTable* ReplayShotLog::Messages() const {
  using T = ReplayShotLog;
  static const auto table = engine::MessageTable::Of<T>({
      {"SetShotLogJson", &T::SetShotLogJson},
      {"ParseShot", &T::ParseShot},
      {"ReplayShot", &T::ReplayShot},
  });
  return &table;
}

}  // namespace Talvik::Developer
