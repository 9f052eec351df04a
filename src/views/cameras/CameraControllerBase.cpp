/*
 * Hands the view from one controller to the next and fits the lens to the display. Awake applies
 * the current display configuration and then listens for changes until OnDestroy; both routes go
 * through the virtual OnDisplayConfigUpdated, so a derived override sees each of them.
 * ActivateCamera passes control on through the static _activeCamera.
 */
#include "src/views/cameras/CameraControllerBase.h"

#include "engine/core/GameObject.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Features::Cameras {

void CameraControllerBase::Awake() {
  engine::VirtualCamera* cam = _cam.get();
  // Fetched before the configuration is applied below, because OnDisplayConfigUpdated writes the
  // screen offset through this pointer.
  _rotationComposer = cam ? cam->Composer() : nullptr;
  if (Shared::DisplayManager* manager = Shared::DisplayManager::Instance())
    if (const auto& config = manager->CurrentDisplayConfig()) OnDisplayConfigUpdated(*config);
  _displayToken = Shared::DisplayManager::OnDisplayConfigUpdated().Add(
      this, [this](const Shared::DisplayConfig& config) { OnDisplayConfigUpdated(config); });
}

void CameraControllerBase::OnDestroy() { Shared::DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken); }

void CameraControllerBase::ActivateCamera() {
  // The previous controller is disabled before this one is enabled, so activating the already
  // active controller still leaves it enabled.
  if (CameraControllerBase* active = _activeCamera.get()) active->SetEnabled(false);
  Shared::ShaderGlobalsUtil::SetEnvironmentalDitheringEnabled(EnvironmentalTransparencyEnabled());
  gameObject()->SetActive(true);
  SetEnabled(true);
  if (engine::VirtualCamera* cam = _cam.get()) cam->Prioritize();
  _activeCamera = this;
}

void CameraControllerBase::OnDisplayConfigUpdated(const Shared::DisplayConfig& config) {
  const auto& properties = Shared::DisplayConfigExtensions::PerspectiveDisplayProperties(config);
  if (properties) _displayOrientation = properties->ViewOrientation;
  const bool portrait = _displayOrientation == Shared::Orientation::Portrait;
  const std::optional<float> fov = portrait ? PortraitFOV() : LandscapeFOV();
  const std::optional<engine::Vector2> offset = portrait ? PortraitScreenOffset() : LandscapeScreenOffset();
  // An empty field of view or offset leaves the value set earlier in place.
  if (fov)
    if (engine::VirtualCamera* cam = _cam.get()) cam->lens.fieldOfView = *fov;
  if (offset && _rotationComposer) _rotationComposer->screenPosition = *offset;
}

}  // namespace Talvik::Features::Cameras
