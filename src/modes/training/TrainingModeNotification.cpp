/*
 * Each method makes one NotificationPlugin::PostNotification call, pairing a training-mode event
 * with its entry in Notification::Name. Nothing is stored and no order is enforced here, so a
 * caller that posts the start of shot processing must post its end itself. The shot and camera
 * posts also carry one text value.
 */
#include "src/modes/training/TrainingModeNotification.h"

#include "engine/core/EnumNames.h"
#include "src/shared/host/Notification.h"
#include "src/shared/host/NotificationPlugin.h"

namespace Talvik::GameModes::Training {

using Name = Shared::Notification::Name;
using Shared::NotificationPlugin;

void TrainingModeNotification::PostSceneDidLoad() { NotificationPlugin::PostNotification(Name::TrainingModeSceneDidLoad()); }

void TrainingModeNotification::PostSceneDidFailToLoad() {
  NotificationPlugin::PostNotification(Name::TrainingModeSceneDidFailToLoad());
}

void TrainingModeNotification::PostDidStop() { NotificationPlugin::PostNotification(Name::TrainingModeDidStop()); }

void TrainingModeNotification::PostShotProcessedStart() {
  NotificationPlugin::PostNotification(Name::TrainingModeShotProcessedStart());
}

void TrainingModeNotification::PostShotProcessedEnd() {
  NotificationPlugin::PostNotification(Name::TrainingModeShotProcessedEnd());
}

// The key goes out unchanged, an empty one included.
void TrainingModeNotification::PostShotSelected(const std::string& clientShotKey) {
  NotificationPlugin::PostNotification(Name::TrainingModeShotSelected(), clientShotKey);
}

void TrainingModeNotification::PostShotDeselected(const std::string& clientShotKey) {
  NotificationPlugin::PostNotification(Name::TrainingModeShotDeselected(), clientShotKey);
}

void TrainingModeNotification::PostCameraStateChange(CameraType cameraType) {
  // The value is made from the enum member's name, so renaming a CameraType member changes the
  // text that is posted.
  NotificationPlugin::PostNotification(Name::TrainingModeCameraStateChange(), engine::EnumName(cameraType));
}

}  // namespace Talvik::GameModes::Training
