#include "src/shared/host/PersistentObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Talvik::Shared {

void SessionManagers::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

void DontDestroyOnLoad::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

void PlatformComponentManager::Awake() {
  InstantiateComponents(componentPrefabs);
  engine::Object::Destroy(gameObject());
}

void PlatformComponentManager::InstantiateComponents(const std::vector<engine::PrefabRef>& templates) {
  for (const auto& prefab : templates) {
    engine::GameObject* instance = engine::Instantiate(prefab);
    if (!instance) continue;
    // Lands directly in front of the manager, so the copies end up in array order.
    instance->transform()->SetSiblingIndex(transform()->GetSiblingIndex());
  }
}

}  // namespace Talvik::Shared
