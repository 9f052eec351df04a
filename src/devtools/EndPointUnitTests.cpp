/*
 * Simulates golf shots and passes a test when the ball stops close enough to an expected position
 * in the scene. ExecuteTest runs a test's own check and shows the verdict on its label. The
 * end-point check gets its shot from Simulate, where the drive and putt versions fill in their
 * conditions and hand them to Run. The controller gathers the tests in the scene and runs them one
 * after another.
 */
#include "src/devtools/EndPointUnitTests.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/MessageTable.h"
#include "engine/input/Keyboard.h"
#include "src/ballflight/sim/BallInfo.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/DriveShotConditions.h"
#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/ballflight/sim/ShotSimEditorHelper.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"

namespace Talvik::Features::ShotSim::Test {
namespace {
constexpr float kDrawSeconds = 10.0f;

// Without a simulator the result is null, which the end-point check counts as a failure and the
// live update skips.
std::shared_ptr<SimulationResult> Run(std::shared_ptr<ShotConditionsBase> conditions) {
  auto* simulator = ShotSimulatorProvider::Instance();
  if (!simulator) return nullptr;
  return simulator->RunSingleSimulation(conditions, Constants::DefaultMaxInstantSimulationSteps, std::nullopt, false);
}
}  // namespace

bool UnitTestBase::ExecuteTest() {
  const bool pass = InternalExecuteTest();
  if (_indicatorLabel) {
    _indicatorLabel->SetText(pass ? "\nPASS" : "\nFAIL");
    _indicatorLabel->SetColor(pass ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1));
  }
  return pass;
}

const engine::MessageTable* UnitTestBase::Messages() const {
  using T = UnitTestBase;
  static const auto table = engine::MessageTable::Of<T>({{"ExecuteTest", &T::ExecuteTestMessage}});
  return &table;
}

bool EndPointUnitTestBase::InternalExecuteTest() {
  auto result = Simulate();
  // A missing result or target fails the test before the delta label is touched, so the label
  // keeps its earlier text.
  if (!result || !result->Metrics || !_expectedStopPosition) return false;
  const float delta = engine::Vector3::Distance(result->Metrics->StopPosition, _expectedStopPosition->position());
  if (_deltaLabel) {
    char text[64];
    std::snprintf(text, sizeof text, "Delta: %.8f", static_cast<double>(delta));
    _deltaLabel->SetText(text);
  }
  ShotSimEditorHelper::DebugDraw(result.get(), kDrawSeconds);
  // The limit itself still passes: with 0.5 allowed, a delta of exactly 0.5 is a pass.
  return delta <= _acceptableDelta;
}

void EndPointUnitTestBase::Update() {
  if (!_liveUpdateShotTrail) return;
  auto result = Simulate();
  if (!result || !result->Metrics) return;
  // Here the target follows the shot: the expected position is moved to the simulated stop every
  // frame, and its previous place is lost.
  if (_expectedStopPosition) _expectedStopPosition->SetPosition(result->Metrics->StopPosition);
  ShotSimEditorHelper::DebugDraw(result.get(), 0.0f);
}

std::shared_ptr<SimulationResult> DriveEndPointUnitTest::Simulate() {
  // Written into the test's own parameters, so the position outlasts this call; without a start
  // position the one already stored there is used.
  if (_startPosition) _launchParameters->Position_m = _startPosition->position();
  auto conditions = std::make_shared<DriveShotConditions>();
  conditions->AtmosphereData = _atmosphereData;
  conditions->BallData = BallInfo::TypicalBall();
  conditions->LaunchData = _launchParameters;
  return Run(conditions);
}

std::shared_ptr<SimulationResult> PuttEndPointUnitTest::Simulate() {
  if (_startPosition) _puttParameters->Position_m = _startPosition->position();
  auto conditions = std::make_shared<PuttShotConditions>();
  conditions->BallData = BallInfo::TypicalBall();
  conditions->PuttData = _puttParameters;
  return Run(conditions);
}

void DistanceUnitTestController::ExecuteAll() { StartCoroutine(RunAll()); }

void DistanceUnitTestController::Update() {
  if (engine::Keyboard::GetKeyDown(engine::KeyCode::Space)) ExecuteAll();
}

engine::Routine DistanceUnitTestController::RunAll() {
  std::vector<engine::Ref<UnitTestBase>> tests;
  // The list is fixed before the first test runs. It holds Refs because the loop spans frames, and
  // a test gone by its turn is skipped.
  for (UnitTestBase* test : engine::FindObjectsOfType<UnitTestBase>()) tests.emplace_back(test);
  for (auto& test : tests) {
    if (test) test->ExecuteTest();
    // One test per frame, so the simulations don't all fall into a single frame.
    co_await engine::NextFrame();
  }
}

const engine::MessageTable* DistanceUnitTestController::Messages() const {
  using T = DistanceUnitTestController;
  static const auto table = engine::MessageTable::Of<T>({{"ExecuteAll", &T::ExecuteAll}});
  return &table;
}

}  // namespace Talvik::Features::ShotSim::Test
