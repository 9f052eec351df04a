#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextMesh.h"
#include "src/ballflight/sim/AtmosphereParameters.h"
#include "src/ballflight/sim/LaunchParameters.h"
#include "src/ballflight/sim/PuttParameters.h"
#include "src/ballflight/sim/SimulationResult.h"

namespace Talvik::Features::ShotSim::Test {

// A stop-point regression check in a test scene: its label reads PASS in green or FAIL in red.
// The editor's run switch is the message "ExecuteTest" ("send OBJECT ExecuteTest").
class UnitTestBase : public engine::Behaviour {
 public:
  engine::Ref<engine::TextMesh> _indicatorLabel;

  bool ExecuteTest();
  const engine::MessageTable* Messages() const override;

 protected:
  virtual bool InternalExecuteTest() = 0;

 private:
  void ExecuteTestMessage() { ExecuteTest(); }
};

// Shared by the drive and putt checks: simulate, measure the stop point against the expected
// one (inclusive bound), show the delta with eight decimals, draw the path for 10 s; while
// recording, every frame makes the current stop point the expectation.
class EndPointUnitTestBase : public UnitTestBase {
 public:
  bool _liveUpdateShotTrail = false;
  engine::Ref<engine::Transform> _startPosition;
  engine::Ref<engine::Transform> _expectedStopPosition;
  float _acceptableDelta = 0.01f;  // m
  engine::Ref<engine::TextMesh> _deltaLabel;

 protected:
  bool InternalExecuteTest() override;
  void Update() override;
  virtual std::shared_ptr<SimulationResult> Simulate() = 0;
};

class DriveEndPointUnitTest : public EndPointUnitTestBase {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.DriveEndPointUnitTest")
 public:
  std::shared_ptr<LaunchParameters> _launchParameters = std::make_shared<LaunchParameters>();
  std::shared_ptr<AtmosphereParameters> _atmosphereData = std::make_shared<AtmosphereParameters>();

 protected:
  std::shared_ptr<SimulationResult> Simulate() override;
};

class PuttEndPointUnitTest : public EndPointUnitTestBase {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.PuttEndPointUnitTest")
 public:
  std::shared_ptr<PuttParameters> _puttParameters = std::make_shared<PuttParameters>();

 protected:
  std::shared_ptr<SimulationResult> Simulate() override;
};

// Runs every check of the scene, one a frame, when Space goes down (or on
// "send DistanceUnitTestController ExecuteAll").
class DistanceUnitTestController : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.DistanceUnitTestController")
 public:
  void ExecuteAll();
  const engine::MessageTable* Messages() const override;

 protected:
  void Update() override;

 private:
  engine::Routine RunAll();
};

}  // namespace Talvik::Features::ShotSim::Test
