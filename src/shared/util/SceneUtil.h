#pragma once

#include <functional>
#include <string>

namespace Talvik::Shared {

class SceneUtil {
 public:
  // Without reload, the scene already shown only calls back, at once; otherwise it is loaded
  // in the background as the only scene and the callback runs when it is ready.
  static void LoadScene(const std::string& scene, bool reload, std::function<void()> onSceneLoaded = {});
};

}  // namespace Talvik::Shared
