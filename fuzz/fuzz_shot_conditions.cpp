// Host text as a launch or putt record, turned into shot conditions and simulated on the
// sample target range for a bounded number of steps. Only the readers' JsonException may
// escape; a shot simulates to finite positions whatever the record says.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "bench/SampleHole.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/JsonException.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/ballflight/sim/ShotSimulator.h"
#include "src/scenes/ShotSimulation.h"

namespace {

using namespace Talvik::Features::ShotSim;
using Talvik::Shared::ShotPowerPenalty;

// Long enough for a drive to land and roll a while; short enough to keep the run fast.
constexpr int MaxSteps = 600;

ShotSimulator* Simulator() {
  static ShotSimulator* simulator = [] {
    bench::LoadSampleTerrain();
    ShotSimulator* built = Talvik::Scenes::BuildShotSimulator();
    // The scene goes before the engine's registries do, as at any other program's end.
    std::atexit([] { engine::Runtime::Shutdown(); });
    return built;
  }();
  return simulator;
}

void Simulate(const Talvik::Shared::BaseFullShotDataDTO* record, ShotPowerPenalty penalty) {
  const engine::Vector3 ball(0, 0.05f, 0);
  const engine::Vector3 target(0, 0, 150);
  const auto conditions = ShotSimUtility::GetShotConditions(record, ball, target, penalty);
  if (!conditions) return;
  const auto result = Simulator()->RunSingleSimulation(conditions, MaxSteps, std::nullopt, false);
  if (!result) return;
  for (const auto& snapshot : result->Snapshots) {
    const engine::Vector3& p = snapshot.Position;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
  }
}

template <class Record>
std::shared_ptr<Record> Read(std::string_view text) {
  try {
    return Record::CreateFromJSON(text);
  } catch (const engine::JsonException&) {
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::LogCapture quiet;  // the simulator's and readers' lines are not the finding
  Simulator();
  quiet.Clear();
  if (size == 0) return 0;
  const ShotPowerPenalty penalty = data[0] % 3 == 0   ? ShotPowerPenalty::None
                                   : data[0] % 3 == 1 ? ShotPowerPenalty::RoughPowerReduction
                                                      : ShotPowerPenalty::BunkerPowerReduction;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto launch = Read<Talvik::Shared::FullLaunchDataDTO>(text)) Simulate(launch.get(), penalty);
  if (auto putt = Read<Talvik::Shared::FullPuttDataDTO>(text)) Simulate(putt.get(), penalty);
  return 0;
}
