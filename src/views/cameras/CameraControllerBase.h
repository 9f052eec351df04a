#pragma once

#include <optional>

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "src/shared/display/DisplayConfig.h"
#include "src/shared/display/DisplayProperties.h"

namespace Talvik::Features::Cameras {

// Base of every camera behaviour: owns one virtual camera of the rig and positions it. Exactly
// one controller is active at a time; activation switches the environmental dithering for it
// and raises its virtual camera above all others. Field of view and composer screen offset
// follow the display orientation. A disabled controller's camera keeps its priority.
class CameraControllerBase : public engine::Behaviour {
 public:
  static constexpr float TypicalLandscapeFOV = 35;
  static constexpr float TypicalPortraitFOV = 50;

  // Scene data.
  engine::Ref<engine::VirtualCamera> _cam;

  virtual std::optional<engine::Vector2> LandscapeScreenOffset() const { return std::nullopt; }
  virtual std::optional<engine::Vector2> PortraitScreenOffset() const { return std::nullopt; }
  virtual std::optional<float> LandscapeFOV() const { return std::nullopt; }
  virtual std::optional<float> PortraitFOV() const { return std::nullopt; }
  virtual bool EnvironmentalTransparencyEnabled() const = 0;
  virtual bool ShouldDisplayOffsetApply() const = 0;

  virtual void ActivateCamera();
  virtual void OnDisplayConfigUpdated(const Shared::DisplayConfig& displayConfig);

  Shared::Orientation DisplayOrientation() const { return _displayOrientation; }
  engine::VirtualCamera* VirtualCamera() const { return _cam.get(); }
  // The controller activated last; a destroyed one reads as none. Never cleared otherwise.
  static CameraControllerBase* ActiveCamera() { return _activeCamera.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  engine::RotationComposer* _rotationComposer = nullptr;

 private:
  Shared::Orientation _displayOrientation = Shared::Orientation::Landscape;
  engine::EventToken _displayToken;
  static inline engine::Ref<CameraControllerBase> _activeCamera;
};

}  // namespace Talvik::Features::Cameras
