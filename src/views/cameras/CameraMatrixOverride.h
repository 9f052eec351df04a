#pragma once

#include "engine/camrig/CameraBrain.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"

namespace Talvik::Features::Cameras {

// On the output camera: shifts the projection sideways by the user's display offset while a
// controller that wants it is active, fading the shift out during a blend to one that does not.
class CameraMatrixOverride final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Cameras.CameraMatrixOverride")
 public:
  // The projection update before each render of the output camera (public for tests).
  void OnPreRenderCamera();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::CameraBrain> _brain;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::VirtualCamera> _previousCam;
  bool _forceUpdate = true;
  float _cachedFOV = -1;
  float _cachedAspectRatio = -1;
  engine::EventToken _offsetToken;
  engine::EventToken _preRenderToken;
};

}  // namespace Talvik::Features::Cameras
