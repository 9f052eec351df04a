/*
 * Fills a player's badge and chooses between initials and picture by whether a sprite was given;
 * each scene reference is optional and skipped when unset.
 */
#include "src/modes/training/PostShotPlayerInfo.h"

namespace Talvik::GameModes {

void PostShotPlayerInfo::Configure(const std::string& playerInitials,
                                   const std::shared_ptr<engine::Sprite>& profileSprite) const {
  const bool hasPicture = profileSprite != nullptr;
  if (engine::Text* text = _playerInitialsText.get()) text->SetText(playerInitials);
  // Set even when null, so a reused badge does not hold on to an earlier player's picture.
  if (engine::Image* image = _playerProfileImage.get()) image->SetSprite(profileSprite);
  if (engine::GameObject* background = _initialsBackgroundObject.get()) background->SetActive(!hasPicture);
  if (engine::GameObject* mask = _playerProfileMaskObject.get()) mask->SetActive(hasPicture);
  if (Shared::ImageUIColorModeResponder* outline = _playerIconOutlineColorModeResponder.get())
    outline->SetResponseMode(hasPicture ? Shared::UIColorModeResponseMode::ForceDark : Shared::UIColorModeResponseMode::Respect);
}

}  // namespace Talvik::GameModes
