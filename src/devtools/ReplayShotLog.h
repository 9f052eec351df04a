#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "src/ballflight/sim/SimulationResult.h"

namespace Talvik::Developer {

// Rebuilds a shot from one shot-log line, simulates it on the current hole and plays it on a
// ball of its own. Driven by messages: "send ReplayShotLog SetShotLogJson LINE", then
// "ParseShot" or "ReplayShot".
class ReplayShotLog : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.ReplayShotLog")
 public:
  // Scene data.
  std::string _shotLogJson;
  engine::PrefabRef _ballTemplate;
  bool _debugDrawTrail = true;

  // Simulates the line unless it is the one simulated last; a line that cannot be read logs an
  // error and keeps the previous simulation.
  void ParseShot();
  void ReplayShot();
  const std::shared_ptr<Features::ShotSim::SimulationResult>& SimResult() const { return _simResult; }
  int SimulationCount() const { return _simulationCount; }

  const engine::MessageTable* Messages() const override;

 protected:
  void Update() override;

 private:
  void SetShotLogJson(const std::string& line) { _shotLogJson = line; }

  std::string _jsonForSimResult;
  std::shared_ptr<Features::ShotSim::SimulationResult> _simResult;
  engine::Ref<engine::GameObject> _playbackGolfBall;
  int _simulationCount = 0;
};

}  // namespace Talvik::Developer
