#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "src/shared/ui/UIColorModeResponder.h"

namespace Talvik::GameModes {

// The player's badge on the post-shot panels and pins: the initials on their background, or
// the picture in its mask, with the outline kept dark over a picture.
struct PostShotPlayerInfo {
  engine::Ref<engine::GameObject> _initialsBackgroundObject;
  engine::Ref<engine::Text> _playerInitialsText;
  engine::Ref<engine::Image> _playerProfileImage;
  engine::Ref<engine::GameObject> _playerProfileMaskObject;
  engine::Ref<Shared::ImageUIColorModeResponder> _playerIconOutlineColorModeResponder;

  void Configure(const std::string& playerInitials, const std::shared_ptr<engine::Sprite>& profileSprite) const;
};

}  // namespace Talvik::GameModes
