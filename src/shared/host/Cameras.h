#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::Shared {

// The two cameras of the component: the 3D view and, with a second display, the device's own.
class Cameras : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.Cameras")
 public:
  engine::Camera* MainCamera() const { return mainCamera.get(); }
  engine::Camera* SecondaryCamera() const { return secondaryCamera.get(); }

  // Scene data.
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> secondaryCamera;
};

class CamerasProvider : public AbstractProvider<Cameras> {
  TALVIK_TYPE("Talvik.Shared.CamerasProvider")
};

}  // namespace Talvik::Shared
