#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Talvik::Shared {

// Removes its object when the camera rig cuts (not blends) to another camera.
class DestroyOnCameraChange final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.DestroyOnCameraChange")
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _token;
};

}  // namespace Talvik::Shared
