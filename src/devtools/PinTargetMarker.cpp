/*
 * Tags its object on waking, then copies the active pin's position in LateUpdate, after the
 * frame's ordinary updates; without a map, pins or an active pin the object stays where it was.
 */
#include "src/devtools/PinTargetMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/holemap/IHoleMap.h"
#include "src/environment/layout/Pins.h"

namespace Talvik::Developer {

void PinTargetMarker::Awake() { gameObject()->SetTag("ShotTarget"); }

void PinTargetMarker::LateUpdate() {
  auto* map = Features::HoleMap::HoleMapProvider::Instance();
  auto* pins = map ? map->Pins() : nullptr;
  if (engine::Transform* pin = pins ? pins->ActivePin() : nullptr) transform()->SetPosition(pin->position());
}

}  // namespace Talvik::Developer
