/*
 * Scatters Count copies of the tree prefab once, on Awake, each with a random place and a size
 * from half to one and a half; without a prefab it does nothing.
 */
#include "src/devtools/SpawnTrees.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Talvik::Features::HoleMap::Dev {

void SpawnTrees::Awake() {
  if (!treePrefab) return;
  for (int i = 0; i < Count; ++i) {
    // Whole-number bounds put x on whole units; z can fall anywhere between.
    const float x = static_cast<float>(engine::Random::Range(-550, 550));
    const float y = engine::Random::Range(-0.5f, 0.5f);
    const float z = engine::Random::Range(-550.0f, 550.0f);
    engine::GameObject* tree = engine::Instantiate(treePrefab, engine::Vector3(x, y, z), engine::Quaternion::identity());
    tree->transform()->SetLocalScale(engine::Vector3::one() * engine::Random::Range(0.5f, 1.5f));
  }
}

}  // namespace Talvik::Features::HoleMap::Dev
