/*
 * Re-aims the label at the main camera on each update, using the camera found in Awake and doing
 * nothing without one.
 */
#include "src/clubtrack/ChartTextBehavior.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Talvik::GameModes::ClubTrack {

void ChartTextBehavior::Awake() { _mainCamera = engine::Camera::main(); }

void ChartTextBehavior::Update() {
  engine::Camera* camera = _mainCamera.get();
  if (!camera) return;
  engine::Transform* t = transform();
  const engine::Vector3 eye = camera->transform()->position();
  // Keeping the label's own x leaves no sideways part in the look direction, so the camera's x has
  // no effect.
  t->LookAt(engine::Vector3(t->position().x, eye.y, eye.z), engine::Vector3::up());
  if (t->rotation().x < 0) {
    t->SetLocalEulerAngles(engine::Vector3(90, 0, 0));
    return;
  }
  t->Rotate(engine::Vector3(0, -179, 0));
  const engine::Vector3 e = t->localEulerAngles();
  t->SetLocalEulerAngles(engine::Vector3(std::clamp(e.x, 0.0f, 90.0f), 0, 0));
}

}  // namespace Talvik::GameModes::ClubTrack
