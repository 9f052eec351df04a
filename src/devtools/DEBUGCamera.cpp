/*
 * Moves and turns its object from the keys and mouse read on each Update. Position changes
 * relative to the current axes, while rotation is rebuilt from the stored yaw and pitch, so those
 * two fields are the authority on where the camera looks.
 */
#include "src/devtools/DEBUGCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/math/Quaternion.h"

namespace Talvik::Developer {

using engine::KeyCode;
using engine::Keyboard;
using engine::Vector3;

void DEBUGCamera::Start() {
  // An x angle of 350 becomes a pitch of -10, which the clamp can then handle.
  const Vector3 euler = transform()->eulerAngles();
  yaw = euler.y;
  // Read back in [0, 360): a camera tilted up reads near 360.
  pitch = std::clamp(euler.x > 180 ? euler.x - 360 : euler.x, -PitchLimit, PitchLimit);
}

void DEBUGCamera::Update() {
  engine::Transform* t = transform();
  Vector3 direction = Vector3::zero();
  if (Keyboard::GetKey(KeyCode::W)) direction = direction + t->forward();
  if (Keyboard::GetKey(KeyCode::S)) direction = direction - t->forward();
  if (Keyboard::GetKey(KeyCode::A)) direction = direction - t->right();
  if (Keyboard::GetKey(KeyCode::D)) direction = direction + t->right();
  if (Keyboard::GetKey(KeyCode::E)) direction = direction + t->up();
  if (Keyboard::GetKey(KeyCode::Q)) direction = direction - t->up();
  // Opposite keys cancel to a near-zero sum, which is not normalised. Otherwise the length becomes
  // 1, so W with D is no faster than W alone.
  direction = direction.magnitude() < MinDirectionLength ? Vector3::zero() : direction.normalized();

  const float dt = engine::Time::deltaTime();
  const float speed = moveSpeed * (Keyboard::GetKey(KeyCode::LeftShift) ? fastMultiplier : 1.0f);
  if (direction != Vector3::zero()) t->SetPosition(t->position() + direction * (speed * dt));

  if (!enableMouseLook) return;
  const engine::Vector2 delta = engine::Mouse::delta();
  yaw += delta.x * lookSpeed * dt;
  // Subtracting makes a positive mouse y tilt the view up, since upward pitch is negative.
  pitch = std::clamp(pitch - delta.y * lookSpeed * dt, -PitchLimit, PitchLimit);
  t->SetRotation(engine::Quaternion::Euler(pitch, yaw, 0));
}

}  // namespace Talvik::Developer
