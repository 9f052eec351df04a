/*
 * Update casts straight down from RayHeight over its own x and z and moves the target to the hit;
 * on a miss the target stays put.
 */
#include "src/devtools/Raycaster.h"

#include "engine/physics/Physics.h"

namespace Talvik::Developer {

void Raycaster::Update() {
  const engine::Vector3 p = transform()->position();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast({p.x, RayHeight, p.z}, engine::Vector3::down(), hit, engine::Mathf::Infinity,
                                _layerMask.value))
    return;
  if (engine::Transform* target = _target.get()) target->SetPosition(hit.point);
}

}  // namespace Talvik::Developer
