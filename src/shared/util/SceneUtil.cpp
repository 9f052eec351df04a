/*
 * Either calls back at once or starts a background load whose completion event runs the callback;
 * when no load operation is obtained, the callback is dropped without being called.
 */
#include "src/shared/util/SceneUtil.h"

#include "engine/core/Scene.h"

namespace Talvik::Shared {

void SceneUtil::LoadScene(const std::string& scene, bool reload, std::function<void()> onSceneLoaded) {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (!reload && active && active->name() == scene) {
    if (onSceneLoaded) onSceneLoaded();
    return;
  }
  auto operation = engine::SceneManager::LoadSceneAsync(scene);
  if (!operation) return;
  if (onSceneLoaded) operation->completed.Add([callback = std::move(onSceneLoaded)](engine::AsyncOperation&) { callback(); });
}

}  // namespace Talvik::Shared
