#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AsyncOperation;
}

namespace Talvik::GameModes::ClubTrack {

// The receiver of the host's "ClubTrack" messages: opens and closes the club-track scene and
// hands each chart its JSON.
class ClubTrackNativeInterface : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.ClubTrackNativeInterface")
 public:
  static constexpr const char* SceneName = "ClubTrack";
  static constexpr const char* LoadingSceneName = "LoadingScene";

  const engine::MessageTable* Messages() const override;

  void StartClubTrack(const std::string& arg);
  void InitializeApproachChart(const std::string& json);
  void InitializeApproachChartWithShots(const std::string& json);
  void InitializeChippingChart(const std::string& json);
  void InitializeDriveChart(const std::string& json);
  void InitializePuttingChart(const std::string& json);
  void StopClubTrack();

 private:
  // Posts "ClubTrackSceneDidLoad" from the first frame check that sees the load done: that
  // runs after the new scene's Start hooks, so the charts are set up before the host answers.
  engine::Routine CheckLoad(std::shared_ptr<engine::AsyncOperation> operation);
};

}  // namespace Talvik::GameModes::ClubTrack
