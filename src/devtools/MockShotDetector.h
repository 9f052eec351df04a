#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/sim/AtmosphereParameters.h"
#include "src/ballflight/sim/DriveShotEstimateDataSO.h"
#include "src/ballflight/sim/PuttShotEstimateDataSO.h"
#include "src/ballflight/sim/ShotConditionsBase.h"
#include "src/ballflight/sim/SimulationResult.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/records/FullPuttDataDTO.h"

namespace Talvik::Features::ShotDetector {
class ShotDetectorNativeInterface;
}

namespace Talvik::Features::ShotDetector::Dev {

// Stands in for the launch monitor: makes launch or putt records aimed at the current target
// and hands them to the shot-message component as the host would, so the whole shot road runs.
// It can also simulate and draw a preview of the next shot every frame.
class MockShotDetector : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotDetector.Dev.MockShotDetector")
 public:
  // Scene data.
  bool _usePuttMode = false;
  bool _estimateSpeed = true;
  bool _isLivePreviewEnabled = false;
  bool _forceUpdatePreview = false;
  bool _forceUpdatePreviewOnce = false;
  bool _randomizeParameters = false;
  bool _randomizeClubTypeId = true;
  bool _useFakeClubBag = true;
  std::vector<std::int32_t> _fakeClubBag{1, 2, 3};  // Driver, ThreeWood, FiveWood
  bool _simulateHumanError = false;
  Shared::DeviceLaunchBallDataDTO _humanError;  // ± ranges of the same fields
  Shared::DevicePuttDataDTO _humanErrorPutt;
  Shared::FullLaunchDataDTO _launchData;
  Shared::FullPuttDataDTO _puttData;
  std::shared_ptr<const ShotSim::DriveShotEstimateDataSO> _launchShotEstimateData;
  std::shared_ptr<const ShotSim::PuttShotEstimateDataSO> _puttShotEstimateData;

  MockShotDetector();

  void InvokeShot();
  void SimLaunchPreview();
  void SimPuttPreview();
  // The preview of the current mode, then its path as debug lines; the result or none.
  std::shared_ptr<ShotSim::SimulationResult> RenderLivePreview();

  bool IsLivePreviewEnabled() const { return _isLivePreviewEnabled; }
  void SetIsLivePreviewEnabled(bool on) { _isLivePreviewEnabled = on; }
  bool IsPuttShot() const { return _usePuttMode; }
  const std::shared_ptr<ShotSim::SimulationResult>& previewSimResults() const { return _previewSimResults; }
  int PreviewSimulationCount() const { return _previewSimulationCount; }

  static float GetTargetHeading(const engine::Vector3& ball, const engine::Vector3& target);
  void NotificationPlugin_OnPostNotification(const std::string& name, const std::string& value);

  // Editor actions reachable as messages ("send MockShotDetector InvokeShot").
  const engine::MessageTable* Messages() const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  static std::optional<engine::Vector3> BallPosition();
  static std::optional<engine::Vector3> TargetPosition();
  bool SamePositionsAsLastPreview(bool putt, const std::optional<engine::Vector3>& ball,
                                  const std::optional<engine::Vector3>& target) const;
  bool UpdateLaunchParameters();
  bool UpdatePuttParameters();
  void RememberPreview(const std::optional<engine::Vector3>& ball, const std::optional<engine::Vector3>& target,
                       bool putt);
  // The preview of a launch or a putt: simulated again when the aim or the record changed (or
  // when forced), drawn every call.
  void SimPreview(bool putt);
  std::shared_ptr<ShotSim::ShotConditionsBase> PreviewConditions(bool putt, const engine::Vector3& ball,
                                                                 const engine::Vector3& target);
  void InvokeLaunch();
  void InvokePutt();
  void SetLivePreviewMessage(const std::string& value);
  void SetPuttModeMessage(const std::string& value);

  engine::Ref<ShotDetectorNativeInterface> _nativeInterface;
  std::shared_ptr<ShotSim::AtmosphereParameters> _atmosphereData = std::make_shared<ShotSim::AtmosphereParameters>();
  std::shared_ptr<ShotSim::SimulationResult> _previewSimResults;
  std::optional<engine::Vector3> _estimateBallPosition;
  std::optional<engine::Vector3> _estimateTargetPosition;
  bool _estimateShotIsPutt = false;
  bool _hasPreview = false;
  std::int32_t _shotId = 0;
  int _previewSimulationCount = 0;
};

}  // namespace Talvik::Features::ShotDetector::Dev
