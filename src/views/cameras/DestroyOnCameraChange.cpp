/*
 * Listens for camera activations while enabled and destroys its own game object on the first cut;
 * activations that blend leave it alone.
 */
#include "src/views/cameras/DestroyOnCameraChange.h"

#include "engine/camrig/CameraBrain.h"
#include "engine/core/GameObject.h"

namespace Talvik::Shared {

void DestroyOnCameraChange::OnEnable() {
  _token = engine::CameraBrain::CameraActivated().Add(this, [this](const engine::CameraActivation& activation) {
    if (activation.isCut) engine::Object::Destroy(gameObject());
  });
}

void DestroyOnCameraChange::OnDisable() { engine::CameraBrain::CameraActivated().Remove(_token); }

}  // namespace Talvik::Shared
