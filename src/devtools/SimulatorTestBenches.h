#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "src/ballflight/sim/AtmosphereParameters.h"
#include "src/ballflight/sim/BallInfo.h"
#include "src/ballflight/sim/DriveShotEstimateDataSO.h"
#include "src/ballflight/sim/LaunchParameters.h"
#include "src/ballflight/sim/PuttParameters.h"
#include "src/ballflight/sim/PuttShotEstimateDataSO.h"
#include "src/ballflight/sim/ShotConditionsBase.h"
#include "src/ballflight/sim/ShotSimChannelSO.h"
#include "src/ballflight/sim/SimulationResult.h"

namespace Talvik::Features::ShotSim::Test {

// What the drive and putt benches share, each frame: Space simulates one shot from the spawn
// point and plays it on the ball; with the live trail on and no playback running, the same
// shot is simulated again and its path drawn for the frame.
class SimTestBenchBase : public engine::Behaviour {
 public:
  bool _liveUpdateShotTrail = false;
  bool _aimAtTarget = true;
  bool _adjustSpeedForTarget = false;
  engine::Ref<engine::Transform> _ball;
  engine::Ref<engine::Transform> _target;
  engine::Ref<engine::Transform> _spawnPoint;
  std::shared_ptr<SimulationResult> _previewSimResults;

 protected:
  void Update() override;
  virtual void RunSingleSim();
  // Keys beyond Space, checked between the single shot and the live trail.
  virtual void OnOtherKeys() {}
  // Spawn point, aim and speed written into the bench's hit parameters.
  virtual void UpdateParameters() = 0;
  virtual std::shared_ptr<ShotConditionsBase> MakeConditions() const = 0;
  std::shared_ptr<SimulationResult> Simulate() const;
};

class DrivingTestController : public SimTestBenchBase {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.DrivingTestController")
 public:
  static constexpr int BatchMaxSteps = 300;
  static constexpr float BatchDrawSeconds = 5.0f;

  std::shared_ptr<LaunchParameters> _launchParameters = std::make_shared<LaunchParameters>();
  std::shared_ptr<AtmosphereParameters> _atmosphereData = std::make_shared<AtmosphereParameters>();
  std::shared_ptr<const DriveShotEstimateDataSO> _shotEstimateData;
  bool _variableStep = false;  // scene data the bench's runs do not read
  float _simCount = 10.0f;
  ShotSimChannelSO* _shotSimChannel = ShotSimChannelSO::Asset();

  // The key 1 batch: copies of the launch parameters as they stand, headings fanned from -45
  // to 45 degrees, each run to its first impact.
  std::vector<std::shared_ptr<ShotConditionsBase>> BatchConditions() const;
  void RunSimulations();
  void UpdateParameters() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void RunSingleSim() override;
  void OnOtherKeys() override;
  std::shared_ptr<ShotConditionsBase> MakeConditions() const override;

 private:
  std::shared_ptr<ShotConditionsBase> ConditionsFor(std::shared_ptr<LaunchParameters> launch) const;
  engine::EventToken _startedToken, _stepToken, _completedToken;
};

class PuttingTestController : public SimTestBenchBase {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.PuttingTestController")
 public:
  std::shared_ptr<PuttParameters> _puttParameters = std::make_shared<PuttParameters>();
  std::shared_ptr<const PuttShotEstimateDataSO> _shotEstimateData;
  engine::Ref<engine::Rigidbody> _ballRigidbody;  // scene data the bench does not read
  std::shared_ptr<BallInfo> BallData = [] {
    auto ball = std::make_shared<BallInfo>();
    ball->Mass = 0.045926f;
    ball->Radius = 0.021336f;
    return ball;
  }();

  void UpdateParameters() override;

 protected:
  std::shared_ptr<ShotConditionsBase> MakeConditions() const override;
};

}  // namespace Talvik::Features::ShotSim::Test
