#pragma once

#include <memory>

#include "engine/render/Sprite.h"

// Icons more than one scene template shows, drawn once (see DrawnIcon).
namespace Talvik::Scenes::Icons {

// White, for the image's colour to tint: the elevation arrows and a rounded box.
const std::shared_ptr<engine::Sprite>& ElevationUp();
const std::shared_ptr<engine::Sprite>& ElevationDown();
const std::shared_ptr<engine::Sprite>& RoundedBox();

}  // namespace Talvik::Scenes::Icons
