#pragma once

#include "src/shared/util/Singleton.h"
#include "src/views/cameras/ShotCameras.h"
#include "src/views/cameras/TargetingCameraController.h"

namespace Talvik::GameModes::TargetRange {

// The target range's camera holder: the targeting camera behind the ball and the shot cameras.
class TargetRangeCameraControl : public Shared::Singleton<TargetRangeCameraControl> {
  TALVIK_TYPE("Talvik.GameModes.TargetRange.TargetRangeCameraControl")
 public:
  // Scene data.
  engine::Ref<Features::Cameras::TargetingCameraController> _targetPlacementCameraController;
  engine::Ref<Features::Cameras::ShotCamerasOrchestrator> _shotCamerasOrchestrator;

  Features::Cameras::TargetingCameraController* TargetPlacementCamera() const {
    return _targetPlacementCameraController.get();
  }
  Features::Cameras::ShotCamerasOrchestrator* ShotCameras() const { return _shotCamerasOrchestrator.get(); }
};

}  // namespace Talvik::GameModes::TargetRange
