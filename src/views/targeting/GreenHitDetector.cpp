/*
 * Tests a capsule between the pin and the main camera each frame and raises GreenHitDetected when
 * the answer flips, not while it stays the same. The pin becomes known when a hole map load
 * finishes, while the camera is looked up once in Awake. Update does nothing until both exist.
 */
#include "src/views/targeting/GreenHitDetector.h"

#include <array>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/Pins.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Features::Targeting {

void GreenHitDetector::Awake() {
  if (engine::Camera* camera = engine::Camera::main()) _mainCamera = camera->transform();
}

void GreenHitDetector::OnEnable() {
  if (!holeMapChannel) return;
  _loadToken = holeMapChannel->OnLoadHoleMapFinished.Add(this, [this] {
    HoleMap::IHoleMap* holeMap = HoleMap::HoleMapProvider::Instance();
    HoleMap::Pins* pins = holeMap ? holeMap->Pins() : nullptr;
    // A hole without pins clears the old pin, so Update stops testing and the last reported state
    // stands.
    _pin = pins && pins->Count() > 0 ? pins->Item(0) : nullptr;
  });
}

void GreenHitDetector::OnDisable() {
  if (holeMapChannel) holeMapChannel->OnLoadHoleMapFinished.Remove(_loadToken);
}

void GreenHitDetector::Update() {
  engine::Transform* pin = _pin.get();
  engine::Transform* camera = _mainCamera.get();
  if (!pin || !camera) return;
  // The count is only compared with zero, so a small fixed buffer will do.
  std::array<engine::Collider*, 5> hits{};
  const int count = engine::Physics::OverlapCapsuleNonAlloc(pin->position(), camera->position(), _sphereCastRadius, hits,
                                                            Shared::Layers::Get().ShotTargetLayerMask);
  if (count > 0 && !_hitsWithGreen) {
    _hitsWithGreen = true;
    GreenHitDetected.Raise(true);
  } else if (count == 0 && _hitsWithGreen) {
    _hitsWithGreen = false;
    GreenHitDetected.Raise(false);
  }
}

}  // namespace Talvik::Features::Targeting
