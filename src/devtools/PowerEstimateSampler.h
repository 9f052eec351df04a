#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "src/ballflight/sim/AtmosphereParameters.h"
#include "src/ballflight/sim/BallInfo.h"
#include "src/ballflight/sim/DriveShotEstimateDataSO.h"
#include "src/ballflight/sim/PuttShotEstimateDataSO.h"

namespace Talvik::Features::ShotSim::Test {

// Fills the speed-for-distance tables by sweeping the simulator over launch speeds on flat
// ground, then writes them to the data folder as the settings files
// "DriveShotEstimateDataSO.json" and "PuttShotEstimateDataSO.json".
class PowerEstimateSampler : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotSim.Test.PowerEstimateSampler")
 public:
  using Sample = std::optional<std::pair<float, float>>;  // (speed, distance)

  static constexpr const char* DriveFileName = "DriveShotEstimateDataSO.json";
  static constexpr const char* PuttFileName = "PuttShotEstimateDataSO.json";

  // Scene data.
  std::shared_ptr<AtmosphereParameters> _atmosphereData = std::make_shared<AtmosphereParameters>();
  std::shared_ptr<DriveShotEstimateDataSO> _driveEstimateData = std::make_shared<DriveShotEstimateDataSO>();
  std::shared_ptr<PuttShotEstimateDataSO> _puttEstimateData = std::make_shared<PuttShotEstimateDataSO>();
  std::shared_ptr<const BallInfo> BallData;

  PowerEstimateSampler();

  // Refused (an error line, nothing written) unless every step count is at least 2 and every
  // range above 0.
  void OnUpdateDriveSpeedMapButtonClicked();
  void OnUpdatePuttSpeedMapButtonClicked();
  bool IsRunning() const { return _running; }

  // Resamples a (speed, distance) curve onto `sampleCount` evenly spaced distances from 0 up to
  // (normally not including) `maxDistance`.
  static std::vector<Sample> NormalizeDistanceData(const std::vector<std::pair<float, float>>& speedToDistance,
                                                   int sampleCount, float maxDistance);

  const engine::MessageTable* Messages() const override;

 private:
  engine::Routine UpdateDriveEstimateData();
  engine::Routine UpdatePuttEstimateData();
  bool WriteTable(const char* file, const std::string& json);

  bool _running = false;
};

}  // namespace Talvik::Features::ShotSim::Test
