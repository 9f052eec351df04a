/*
 * Does all its work in Awake: empty list entries are skipped, and the whole object goes
 * afterwards, not just this component.
 */
#include "src/devtools/DebugObjectSpawner.h"

#include "engine/core/GameObject.h"

namespace Talvik::Developer {

void DebugObjectSpawner::Awake() {
  for (const auto& prefab : _objectsToSpawn)
    if (prefab) engine::Instantiate(prefab);
  engine::Object::Destroy(gameObject());
}

}  // namespace Talvik::Developer
