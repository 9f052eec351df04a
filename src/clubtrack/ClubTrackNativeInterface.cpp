/*
 * Maps the host's text messages to handlers that load the club-track scene, fill its charts and
 * leave it again. A fill message takes effect only once a CameraSceneControl exists, so the host
 * should wait for the notification that CheckLoad posts after StartClubTrack. Each fill goes
 * through SwitchAndFill, which first makes the chart current and then passes it the JSON.
 */
#include "src/clubtrack/ClubTrackNativeInterface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "src/clubtrack/ApproachChart.h"
#include "src/clubtrack/ApproachChartWithShots.h"
#include "src/clubtrack/CameraSceneControl.h"
#include "src/clubtrack/ChippingChart.h"
#include "src/clubtrack/DriveChart.h"
#include "src/clubtrack/PuttingChart.h"
#include "src/shared/host/NotificationPlugin.h"

namespace Talvik::GameModes::ClubTrack {
namespace {

using Shared::Notification;
using Shared::NotificationPlugin;

// Switches to the chart, then fills the first active chart of type T: the switch activates
// its object first. Before the club-track scene is loaded the message only logs.
template <class T>
void SwitchAndFill(const char* sceneName, const std::string& json) {
  CameraSceneControl* control = engine::FindObjectOfType<CameraSceneControl>();
  if (!control) return;
  // ChangeScene throws on a name that is not a SceneName member, so the literals passed by the
  // handlers must match the enum's spelling exactly.
  control->ChangeScene(sceneName);
  if (T* chart = engine::FindObjectOfType<T>()) chart->Initialize(json);
}

}  // namespace

const engine::MessageTable* ClubTrackNativeInterface::Messages() const {
  using Self = ClubTrackNativeInterface;
  // Built once, on the first call, and shared by all instances. The strings are the names the
  // messages are looked up by, so renaming a method does not require changing them.
  static const auto table = engine::MessageTable::Of<Self>({
      {"StartClubTrack", &Self::StartClubTrack},
      {"InitializeApproachChart", &Self::InitializeApproachChart},
      {"InitializeApproachChartWithShots", &Self::InitializeApproachChartWithShots},
      {"InitializeChippingChart", &Self::InitializeChippingChart},
      {"InitializeDriveChart", &Self::InitializeDriveChart},
      {"InitializePuttingChart", &Self::InitializePuttingChart},
      {"StopClubTrack", &Self::StopClubTrack},
  });
  return &table;
}

void ClubTrackNativeInterface::StartClubTrack(const std::string&) {
  engine::Log::Info("Received StartClubTrack message.");
  std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(SceneName);
  // Without an operation there is nothing to wait for, and no load notification is posted.
  if (operation) StartCoroutine(CheckLoad(std::move(operation)));
}

engine::Routine ClubTrackNativeInterface::CheckLoad(std::shared_ptr<engine::AsyncOperation> operation) {
  // A finished load is reported even if it has also been superseded, because isDone is tested
  // first. A load superseded before it is done ends without a notification.
  while (!operation->isDone()) {
    if (operation->isSuperseded()) co_return;  // a later Start or Stop replaced this load
    co_await engine::NextFrame();
  }
  NotificationPlugin::PostNotification(Notification::Name::ClubTrackSceneDidLoad());
}

void ClubTrackNativeInterface::InitializeApproachChart(const std::string& json) {
  engine::Log::Info("Received InitializeApproachChart message.");
  SwitchAndFill<ApproachChart>("APPROACH", json);
}

void ClubTrackNativeInterface::InitializeApproachChartWithShots(const std::string& json) {
  engine::Log::Info("Received InitializeApproachChartWithShots message.");
  // Uses the same scene name as InitializeApproachChart; only the chart type that receives the
  // JSON differs.
  SwitchAndFill<ApproachChartWithShots>("APPROACH", json);
}

void ClubTrackNativeInterface::InitializeChippingChart(const std::string& json) {
  engine::Log::Info("Received InitializeChippingChart message.");
  SwitchAndFill<ChippingChart>("CHIPPING", json);
}

void ClubTrackNativeInterface::InitializeDriveChart(const std::string& json) {
  engine::Log::Info("Received InitializeDriveChart message.");
  SwitchAndFill<DriveChart>("DRIVE", json);
}

void ClubTrackNativeInterface::InitializePuttingChart(const std::string& json) {
  engine::Log::Info("Received InitializePuttingChart message.");
  SwitchAndFill<PuttingChart>("PUTTING", json);
}

void ClubTrackNativeInterface::StopClubTrack() {
  engine::Log::Info("Received StopClubTrack message.");
  engine::SceneManager::LoadScene(LoadingSceneName);
  // Posted straight after the load request, with no wait like the one in CheckLoad.
  NotificationPlugin::PostNotification(Notification::Name::ClubTrackDidStop());
}

}  // namespace Talvik::GameModes::ClubTrack
