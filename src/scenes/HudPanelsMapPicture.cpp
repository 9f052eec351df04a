#include "src/scenes/HudPanelsScene.h"

namespace Talvik::Scenes {

std::function<void()> BuildHudPanelsMapPicture(HudPanelsHarness&, const std::shared_ptr<Features::HoleMap::HoleMapChannelSO>&) {
  return {};
}

}  // namespace Talvik::Scenes
