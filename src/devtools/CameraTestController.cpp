/*
 * Works in two halves joined by the channel's finished event. Start chooses a URL and asks the
 * hole map to load it; OnHoleLoaded then reads the ball and the first pin to set up the targeter
 * and the camera. With no channel assigned the load is still requested, but the second half does
 * not run. The remaining methods switch cameras on request.
 */
#include "src/devtools/CameraTestController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "src/devtools/DeveloperMapsProvider.h"
#include "src/environment/holemap/HoleMapChannelSO.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/Pins.h"
#include "src/views/cameras/HoleIntroCameraController.h"
#include "src/views/cameras/TargetingCameraController.h"
#include "src/views/targeting/ShotTargeter.h"

namespace Talvik::Features::Cameras::Test {

// Subscribed before the load starts: a hole can finish loading inside LoadHole.
void CameraTestController::OnEnable() {
  if (_holeMapChannel) _loadedToken = _holeMapChannel->OnLoadHoleMapFinished.Add(this, [this] { OnHoleLoaded(); });
}

// The token from OnEnable identifies the subscription to drop, so the callback, which captures
// this object, is not left behind on the channel.
void CameraTestController::OnDisable() {
  if (_holeMapChannel) _holeMapChannel->OnLoadHoleMapFinished.Remove(_loadedToken);
}

void CameraTestController::Start() {
  auto* provider = GetComponent<Developer::DeveloperMapsProvider>();
  // A missing provider and a provider without a URL end the same way, with the fallback archive
  // and a warning.
  std::optional<std::string> url = provider ? provider->FirstHoleMapUrl() : std::nullopt;
  if (!url) {
    engine::Log::Warning("Safety net map loaded. Please check the EditorHoleMapProvider component.");
    url = FallbackHoleUrl;
  }
  HoleMap::IHoleMap* holeMap = HoleMap::HoleMapProvider::Instance();
  if (!holeMap) {
    engine::Log::Error("Camera test: no hole map in the scene, nothing loaded.");
    return;
  }
  holeMap->LoadHole(*url);
}

// Looks the hole map up again, and treats a missing map, missing pins and an empty pin list alike:
// `pin` stays null.
void CameraTestController::OnHoleLoaded() {
  engine::Log::Info("Hole Map loaded");
  HoleMap::IHoleMap* holeMap = HoleMap::HoleMapProvider::Instance();
  HoleMap::Pins* pins = holeMap ? holeMap->Pins() : nullptr;
  engine::Transform* pin = pins && pins->Count() > 0 ? pins->Item(0) : nullptr;
  engine::Transform* ball = _ball.get();
  // Both ends of the shot are needed, so without either one the targeter and the camera are left
  // as they were.
  if (!ball || !pin) return;
  const engine::Vector3 player = ball->position(), pinPosition = pin->position();
  // The middle argument is the target: with the ball at (0, 0, 0) and the pin at (0, 0, 100) it
  // lies at (0, 0, 80).
  if (Targeting::ShotTargeter* targeter = _shotTargeter.get())
    targeter->SetModelPositionsAndMode(player, player + (pinPosition - player) * TargetFraction, pinPosition,
                                       Targeting::ShotTargeterMode::Default);
  if (TargetingCameraController* camera = _targetPlacementCameraController.get()) camera->ActivateCamera(ball);
}

void CameraTestController::ActivateHoleIntroCamera() {
  if (HoleIntroCameraController* intro = _holeIntroCameraController.get()) intro->ActivateCamera();
}

void CameraTestController::ActivateHoleTargetPlacementCamera() {
  if (TargetingCameraController* camera = _targetPlacementCameraController.get()) camera->ActivateCamera();
}

const engine::MessageTable* CameraTestController::Messages() const {
  using T = CameraTestController;
  static const auto table = engine::MessageTable::Of<T>({
      {"ActivateHoleIntroCamera", &T::ActivateHoleIntroCamera},
      {"ActivateHoleTargetPlacementCamera", &T::ActivateHoleTargetPlacementCamera},
  });
  return &table;
}

}  // namespace Talvik::Features::Cameras::Test
