/*
 * Finds the main camera by scanning enabled cameras on each call.
 */
#include "engine/render/Camera.h"

namespace engine {

Camera* Camera::main() {
  for (Camera* camera : Registry<Camera>::Enabled())
    if (camera->CompareTag("MainCamera")) return camera;
  return nullptr;
}

}  // namespace engine
