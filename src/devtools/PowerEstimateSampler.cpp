/*
 * Builds speed-for-distance tables for drives and putts by simulating shots over a range of launch
 * speeds and recording how far they go. The two button handlers check the ranges and start a
 * coroutine; the drive run inverts its speed curves with NormalizeDistanceData, while the putt run
 * stores the measured pairs directly. Both fill the shared data objects in place as they go and
 * save them through WriteTable at the end. The _running flag keeps a second run from starting, and
 * a run needs a shot simulator in the scene.
 */
#include "src/devtools/PowerEstimateSampler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonWriter.h"
#include "src/ballflight/sim/DriveShotConditions.h"
#include "src/ballflight/sim/LaunchParameters.h"
#include "src/ballflight/sim/PuttParameters.h"
#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/ballflight/sim/ShotSimEditorHelper.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"

namespace Talvik::Features::ShotSim::Test {
namespace {

constexpr int kMaxSteps = 4000;
constexpr float kDrawSeconds = 5.0f;

// A range that a sweep can step through: finite and above 0, with at least two steps.
bool Sweepable(const char* table, const char* name, float range, int steps) {
  // The comparison with 0 rejects NaN but would let infinity through, hence the finite check; two
  // steps are the least for which range / (steps - 1) has a usable divisor.
  if (std::isfinite(range) && range > 0 && steps >= 2) return true;
  engine::Log::Error(std::string("PowerEstimateSampler: ") + table + " " + name + " range " + std::to_string(range) +
                     " in " + std::to_string(steps) + " steps cannot be sampled (a range above 0 and at least 2 "
                     "steps are needed); nothing was written.");
  return false;
}

}  // namespace

PowerEstimateSampler::PowerEstimateSampler() {
  auto ball = std::make_shared<BallInfo>();
  ball->Mass = 0.045926f;
  ball->Radius = 0.021336f;
  BallData = std::move(ball);
}

std::vector<PowerEstimateSampler::Sample> PowerEstimateSampler::NormalizeDistanceData(
    const std::vector<std::pair<float, float>>& speedToDistance, int sampleCount, float maxDistance) {
  std::vector<Sample> samples(static_cast<std::size_t>(std::max(0, sampleCount)));
  // Fewer than two points cannot be interpolated, and a sampleCount of 1 would divide by 0 below;
  // the caller then gets only empty samples, and no samples at all for a negative count.
  if (speedToDistance.size() < 2 || sampleCount < 2) return samples;
  // For (0, 0), (10, 20), (20, 60), a count of 3 and a maximum of 80, the step is 40. Distance 0
  // gives speed 0; distance 40 lies halfway between 20 and 60, so it gives speed 15; 80 is not
  // below the maximum, so the third sample stays empty.
  const float step = maxDistance / static_cast<float>(sampleCount - 1);
  int k = 0;
  for (float d = 0; d < maxDistance && k < sampleCount; d += step, ++k) {
    auto lower = speedToDistance.front();
    for (const auto& pair : speedToDistance) {
      // The lower neighbour is the longest distance still short of d, since carries need not rise
      // with speed; the first pair beyond d closes the bracket. A distance that no pair exceeds
      // leaves its sample empty.
      if (pair.second < d && pair.second > lower.second) lower = pair;
      if (pair.second > d) {
        const float span = pair.second - lower.second;
        const float t = span != 0 ? std::clamp((d - lower.second) / span, 0.0f, 1.0f) : 0.0f;
        samples[static_cast<std::size_t>(k)] = std::make_pair(lower.first + (pair.first - lower.first) * t, d);
        break;
      }
    }
  }
  return samples;
}

bool PowerEstimateSampler::WriteTable(const char* file, const std::string& json) {
  // An exception caught here cannot leave the calling routine before it clears _running.
  try {
    engine::DataFolder::WriteAllText(file, json);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PowerEstimateSampler: ") + file + " not written: " + e.what());
    return false;
  }
  return true;
}

void PowerEstimateSampler::OnUpdateDriveSpeedMapButtonClicked() {
  if (_running) {
    engine::Log::Warning("PowerEstimateSampler: a run is going on.");
    return;
  }
  const auto& t = *_driveEstimateData;
  if (!Sweepable("drive", "spin", t.SpinRange, t.SpinSteps) ||
      !Sweepable("drive", "elevation", t.ElevationRange, t.ElevationSteps) ||
      !Sweepable("drive", "speed", t.SpeedRange, t.SpeedSteps) ||
      !Sweepable("drive", "distance", t.DistanceRange, t.DistanceSteps))
    return;
  // Widened before multiplying, since three int counts can overflow: 2000 steps on each axis make
  // 8,000,000,000 cells, beyond 32 bits.
  if (static_cast<std::int64_t>(t.SpinSteps) * t.ElevationSteps * t.DistanceSteps > DriveShotEstimateDataSO::MaxCells) {
    engine::Log::Error("PowerEstimateSampler: the drive table would be larger than a table may be; nothing was written.");
    return;
  }
  StartCoroutine(UpdateDriveEstimateData());
}

void PowerEstimateSampler::OnUpdatePuttSpeedMapButtonClicked() {
  if (_running) {
    engine::Log::Warning("PowerEstimateSampler: a run is going on.");
    return;
  }
  if (!Sweepable("putt", "speed", _puttEstimateData->SpeedRange, _puttEstimateData->SpeedSteps)) return;
  StartCoroutine(UpdatePuttEstimateData());
}

engine::Routine PowerEstimateSampler::UpdateDriveEstimateData() {
  auto* simulator = ShotSimulatorProvider::Instance();
  if (!simulator) {
    engine::Log::Error("PowerEstimateSampler: no shot simulator in the scene.");
    co_return;
  }
  _running = true;
  auto& table = *_driveEstimateData;
  const int spinSteps = table.SpinSteps, elevationSteps = table.ElevationSteps, distanceSteps = table.DistanceSteps;
  // N samples have N - 1 gaps: a range of 10000 in 11 steps gives 1000 between samples, with both
  // ends included. Sweepable has made sure the divisor is not 0.
  const float spinStep = table.SpinRange / static_cast<float>(spinSteps - 1);
  const float elevationStep = table.ElevationRange / static_cast<float>(elevationSteps - 1);
  const float speedRange = table.SpeedRange;
  const float speedStep = speedRange / static_cast<float>(table.SpeedSteps - 1);
  DriveShotEstimateDataSO::Table grid(
      static_cast<std::size_t>(spinSteps),
      std::vector<std::vector<std::optional<float>>>(static_cast<std::size_t>(elevationSteps),
                                                     std::vector<std::optional<float>>(static_cast<std::size_t>(distanceSteps))));
  for (int s = 0; s < spinSteps; ++s) {
    // Reset for each spin: once a ball ends behind the start at some elevation, the higher
    // elevations of that spin are skipped, but the next spin begins again at elevation 0.
    bool backwards = false;
    for (int e = 0; e < elevationSteps && !backwards; ++e) {
      std::vector<std::pair<float, float>> carries;
      // Counted, not accumulated, so the last speed is not lost to rounding.
      for (int i = 0; !backwards; ++i) {
        const float speed = static_cast<float>(i) * speedStep;
        // The small margin admits a last speed that rounding has pushed just above the range. With
        // a range of 80 in 5 steps the speeds are 0, 20, 40, 60 and 80, and the next one, 100,
        // ends the loop.
        if (speed > speedRange * (1.0f + 1e-6f)) break;
        auto launch = std::make_shared<LaunchParameters>();
        launch->Position_m = engine::Vector3(0, 2 * BallData->Radius, 0);
        launch->ElevationAngle_deg = static_cast<float>(e) * elevationStep;
        launch->SpinRate_rpm = static_cast<float>(s) * spinStep;
        launch->SpinAxis_deg = 0;
        launch->TargetHeading_deg = 0;
        launch->RelativeHeading_deg = 0;
        launch->BallSpeed_mps = speed;
        auto conditions = std::make_shared<DriveShotConditions>();
        conditions->AtmosphereData = _atmosphereData;
        conditions->BallData = BallData;
        conditions->LaunchData = launch;
        auto result = simulator->RunSingleSimulation(conditions, kMaxSteps, std::nullopt, true);
        if (!result || result->Snapshots.empty()) continue;
        ShotSimEditorHelper::DebugDraw(result.get(), kDrawSeconds);
        // A ball that finishes at negative z, behind its start, ends the sweep; the carries
        // gathered at lower speeds are still resampled and stored below.
        if (result->Snapshots.back().Position.z < 0) backwards = true;
        else carries.emplace_back(speed, result->Metrics->CarryDistance);
      }
      const auto samples = NormalizeDistanceData(carries, distanceSteps, table.DistanceRange);
      for (std::size_t k = 0; k < samples.size(); ++k)
        if (samples[k]) grid[static_cast<std::size_t>(s)][static_cast<std::size_t>(e)][k] = samples[k]->first;
      // Stored after every row, so a stopped run keeps the rows done so far.
      table.SpinElevationDistanceToSpeedData = grid;
      table.AirDensity = _atmosphereData->AirDensity_kgpm3;
      if (!backwards) co_await engine::NextFrame();
    }
  }
  table.OnBeforeSerialize();
  WriteTable(DriveFileName, engine::JsonWriter::Write(table, {.indent = 2}));
  _running = false;
  engine::Log::Info("Done");
}

engine::Routine PowerEstimateSampler::UpdatePuttEstimateData() {
  auto* simulator = ShotSimulatorProvider::Instance();
  if (!simulator) {
    engine::Log::Error("PowerEstimateSampler: no shot simulator in the scene.");
    co_return;
  }
  _running = true;
  auto& table = *_puttEstimateData;
  const int steps = table.SpeedSteps;
  const float speedStep = table.SpeedRange / static_cast<float>(steps - 1);
  // Sized before the sweep, so a run that stops early leaves default records in the slots it did
  // not reach.
  table.DistanceToSpeedData.assign(static_cast<std::size_t>(steps), SpeedDistanceRecord{});
  for (int i = 0; i < steps; ++i) {
    auto putt = std::make_shared<PuttParameters>();
    putt->Position_m = engine::Vector3(0, 2 * BallData->Radius, 0);
    putt->TargetHeading_deg = 0;
    putt->RelativeHeading_deg = 0;
    putt->BallSpeed_mps = static_cast<float>(i) * speedStep;
    auto conditions = std::make_shared<PuttShotConditions>();
    conditions->BallData = BallData;
    conditions->PuttData = putt;
    auto result = simulator->RunSingleSimulation(conditions, kMaxSteps, std::nullopt, false);
    ShotSimEditorHelper::DebugDraw(result.get(), kDrawSeconds);
    table.DistanceToSpeedData[static_cast<std::size_t>(i)] =
        SpeedDistanceRecord{putt->BallSpeed_mps, result && result->Metrics ? result->Metrics->TotalDistance : 0.0f};
    co_await engine::NextFrame();
  }
  WriteTable(PuttFileName, engine::JsonWriter::Write(table, {.indent = 2}));
  _running = false;
  engine::Log::Info("Estimation Complete");
}

const engine::MessageTable* PowerEstimateSampler::Messages() const {
  using T = PowerEstimateSampler;
  static const auto table = engine::MessageTable::Of<T>({
      {"OnUpdateDriveSpeedMapButtonClicked", &T::OnUpdateDriveSpeedMapButtonClicked},
      {"OnUpdatePuttSpeedMapButtonClicked", &T::OnUpdatePuttSpeedMapButtonClicked},
  });
  return &table;
}

}  // namespace Talvik::Features::ShotSim::Test
