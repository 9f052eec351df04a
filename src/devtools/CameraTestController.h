#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace Talvik::Features::HoleMap {
class HoleMapChannelSO;
}
namespace Talvik::Features::Targeting {
class ShotTargeter;
}
namespace Talvik::Features::Cameras {
class HoleIntroCameraController;
class TargetingCameraController;
}  // namespace Talvik::Features::Cameras

namespace Talvik::Features::Cameras::Test {

// The camera test scene's driver: loads the first hole of the DeveloperMapsProvider on its
// object (or a fallback archive), then stages the targeter from the ball towards the first pin
// and puts the targeting camera on the ball. The two camera actions are host messages
// ("ActivateHoleIntroCamera", "ActivateHoleTargetPlacementCamera").
class CameraTestController : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Cameras.Test.CameraTestController")
 public:
  static constexpr const char* FallbackHoleUrl = "assets://Holes/qid030131/Hole18/Hole18_410370.zip";
  static constexpr float TargetFraction = 0.8f;  // of the way from the ball to the pin

  // Scene data.
  std::shared_ptr<HoleMap::HoleMapChannelSO> _holeMapChannel;
  engine::Ref<HoleIntroCameraController> _holeIntroCameraController;
  engine::Ref<TargetingCameraController> _targetPlacementCameraController;
  engine::Ref<Targeting::ShotTargeter> _shotTargeter;
  engine::Ref<engine::Transform> _ball;
  // The editor's toggles for the two actions; nothing reads them here.
  bool _activateHoleIntroCamera = false;
  bool _activateTargetPlacementCamera = false;

  void ActivateHoleIntroCamera();
  void ActivateHoleTargetPlacementCamera();

  const engine::MessageTable* Messages() const override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OnHoleLoaded();

  engine::EventToken _loadedToken;
};

}  // namespace Talvik::Features::Cameras::Test
