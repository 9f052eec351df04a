#pragma once

#include <string>

#include "src/modes/training/CameraType.h"

namespace Talvik::GameModes::Training {

// The one place that posts the training-mode notifications to the host.
struct TrainingModeNotification {
  static void PostSceneDidLoad();
  static void PostSceneDidFailToLoad();
  static void PostDidStop();
  static void PostShotProcessedStart();
  static void PostShotProcessedEnd();
  static void PostShotSelected(const std::string& clientShotKey);
  static void PostShotDeselected(const std::string& clientShotKey);
  // The value is the camera type's member name ("Perspective", "Orthographic").
  static void PostCameraStateChange(CameraType cameraType);
};

}  // namespace Talvik::GameModes::Training
