#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "src/modes/training/CameraType.h"
#include "src/modes/training/DistanceMetricMode.h"
#include "src/modes/training/FeatureMode.h"
#include "src/modes/training/TrainingModeNotification.h"
#include "src/modes/training/ShotEndpointMode.h"
#include "src/modes/training/TracerDisplayMode.h"
#include "src/modes/training/ViewMode.h"
#include "src/shared/records/FullLaunchDataDTO.h"

namespace Talvik::GameModes::Training {

using TrainingModeShotRecords = std::vector<std::shared_ptr<Shared::FullLaunchDataDTO>>;

// The receiver of the host's "TrainingMode" messages, on the persistent "TrainingMode" object.
// Each message is republished as a static event, so the range scenes' components subscribe
// while they live and the object itself never knows them. Strict messages read their argument
// only when the event has a listener and let a bad text end the message (the dispatch logs it);
// lenient ones log a warning with the argument instead.
class TrainingModeNativeInterface : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.Training.TrainingModeNativeInterface")
 public:
  static constexpr const char* ObjectName = "TrainingMode";

  // The practice's hole archive, written by the four start messages; never cleared.
  static inline std::string PathToMapData;
  // True after "ResumeTrainingMode", false after "StartTrainingMode"; the other starts keep it.
  static inline bool IsResuming = false;

  static inline engine::Event<const TrainingModeShotRecords&> OnTrainingModeShotsUpdated;
  static inline engine::Event<const std::shared_ptr<Shared::FullLaunchDataDTO>&> OnEditShot;
  static inline engine::Event<const std::string&> OnShotSelected;
  static inline engine::Event<const std::string&> OnShotDeselected;
  static inline engine::Event<bool> OnToggleHistoricShotMarkers;
  static inline engine::Event<bool> OnToggleHistoricShotTrails;
  static inline engine::Event<std::int32_t> OnShotTrailLimitUpdated;
  static inline engine::Event<std::int32_t> OnShotMarkerLimitUpdated;
  static inline engine::Event<bool> OnActiveHandednessUpdated;
  static inline engine::Event<FeatureMode> OnFeatureModeUpdated;
  static inline engine::Event<std::int32_t> OnTrainingModeLeftPaddingSet;
  static inline engine::Event<> OnStopTrainingMode;
  static inline engine::Event<CameraType> OnSetCameraType;
  static inline engine::Event<float> OnSetTargetDistance;
  static inline engine::Event<std::int32_t> OnSetCurrentClubId;
  static inline engine::Event<TracerDisplayMode> OnSetTracerDisplayMode;
  static inline engine::Event<ShotEndpointMode> OnSetShotEndpointMode;
  static inline engine::Event<bool> OnToggleDispersion;
  static inline engine::Event<float> OnSetOuterRadius;
  static inline engine::Event<float> OnSetInnerRadius;
  static inline engine::Event<DistanceMetricMode> OnSetDistanceMetricMode;
  static inline engine::Event<bool> OnToggleTextureBg;

  static constexpr const char* TargetRangeSceneName = "TargetRangeScene";
  static constexpr const char* DistanceRangeSceneName = "DistanceRangeScene";
  static constexpr const char* LoadingSceneName = "LoadingScene";

  static CameraType CameraTypeOf(ViewMode mode);

  // Clears the static state between runs of the component (tests, restarts).
  static void ResetStatics();

  void StartTrainingMode(const std::string& pathToMapData);
  void ResumeTrainingMode(const std::string& pathToMapData);
  void StartDistanceRange(const std::string& pathToMapData);
  void StartTargetRange(const std::string& pathToMapData);
  void StopTrainingMode();
  void UpdateTrainingModeShots(const std::string& json);
  void EditShot(const std::string& json);
  void SetShotSelected(const std::string& clientShotKey);
  void SetShotDeselected(const std::string& clientShotKey);
  void ToggleShotData(const std::string& enabled);
  void ToggleHistoricShotTrails(const std::string& enabled);
  void ToggleTracer(const std::string& enabled);
  void SetShotTrailLimit(const std::string& limit);
  void SetShotMarkerLimit(const std::string& limit);
  void SetLeftUIPadding(const std::string& padding);
  void SetActiveHandedness(const std::string& isLeftHanded);
  void SetCurrentMode(const std::string& mode);
  void SetViewMode(const std::string& mode);
  void SetTargetDistance(const std::string& distance);
  void SetCurrentClubId(const std::string& clubId);
  void SetTracerDisplayMode(const std::string& mode);
  void SetShotEndpointMode(const std::string& mode);
  void ToggleDispersion(const std::string& enabled);
  void SetOuterRadius(const std::string& radius);
  void SetInnerRadius(const std::string& radius);
  void SetDistanceMetricMode(const std::string& mode);
  void ToggleTextureBg(const std::string& enabled);
  void SetCurrentTheme(const std::string& theme);
  void AddShot(const std::string& json);
  void ReplayShotSim(const std::string& json);
  void ClearShotSim();
  void ForceOrientationChange(const std::string& orientation);

  const engine::MessageTable* Messages() const override;

  // Reads a shot list `{"Items":[...]}` with exact field names, in the host's order. Throws
  // engine::JsonException for text that is not such a list; empty text or null gives none.
  static std::optional<TrainingModeShotRecords> ReadShotList(const std::string& json);

 private:
  void LoadTrainingModeScene(const std::string& pathToMapData);
  engine::Routine DelayUpdateTrainingModeShots();

  // The latest shot-list text; never cleared after use.
  std::string _updateTrainingModeShotsJson;
  engine::Coroutine _delayUpdateTrainingModeShots;
};

}  // namespace Talvik::GameModes::Training
