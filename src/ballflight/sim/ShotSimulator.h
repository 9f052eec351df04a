#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "src/ballflight/sim/PhysicsEvent.h"
#include "src/ballflight/sim/ShotConditionsBase.h"
#include "src/ballflight/sim/SimulationResult.h"

namespace Talvik::Features::ShotSim {

class BaseShotTypeSimulator;
class ShotSimChannelSO;

// Runs instant simulations: the whole flight, bounce and roll of a shot inside one call, at a
// fixed step, with the scene's real-time physics suspended. Main thread only, not re-entrant.
class ShotSimulator : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotSim.ShotSimulator")
 public:
  // Scene data.
  engine::PrefabRef _simGolfBallTemplate;
  ShotSimChannelSO* _shotSimChannel = nullptr;

  // No time step: Constants::DefaultTimeStep. None for conditions of no known kind.
  std::shared_ptr<SimulationResult> RunSingleSimulation(const std::shared_ptr<ShotConditionsBase>& shot,
                                                        int maxSimulationSteps, std::optional<float> timeStep,
                                                        bool isCompleteAfterFirstImpact);
  // Full-swing conditions only; results in input order.
  std::vector<std::shared_ptr<SimulationResult>> RunSimulations(
      const std::vector<std::shared_ptr<ShotConditionsBase>>& shots, int maxSimulationSteps,
      bool completeAfterFirstImpact);
  void StopSim() { _isSimStopRequested = true; }
  bool IsSimStopRequested() const { return _isSimStopRequested; }
  static std::unique_ptr<BaseShotTypeSimulator> GetSimulatorForShot(const ShotConditionsBase* shot,
                                                                    bool isCompleteAfterFirstImpact);
  void AddPhysicsEvent(PhysicsEvent physicsEvent);
  void BallImpactedGround(const engine::Vector3& impactPoint);
  // Every active body kinematic and the engine stepped by script only while `action` runs;
  // both restored afterwards, also when it throws.
  static void SuspendRealTimePhysics(const std::function<void()>& action);

  const std::shared_ptr<SimulationResult>& CurrentSimResults() const { return _currentSimResults; }
  void SetCurrentSimResults(std::shared_ptr<SimulationResult> result) { _currentSimResults = std::move(result); }
  // The newest snapshot of the current result and the one before it; none when missing. The
  // pointers are valid until the next snapshot is added.
  SimulationSnapshot* CurrentSimSnapshot() const;
  SimulationSnapshot* PrevSimSnapshot() const;
  BaseShotTypeSimulator* CurrentSim() const { return _currentSim; }

 private:
  bool _isSimStopRequested = false;
  BaseShotTypeSimulator* _currentSim = nullptr;
  std::shared_ptr<SimulationResult> _currentSimResults;
};

}  // namespace Talvik::Features::ShotSim
