/*
 * Flips the shot targeter's player-movement mode on each press, leaving mode and icon untouched
 * when no targeter exists.
 */
#include "src/modes/hud/PlayerMovementToggleUI.h"

#include "engine/core/Log.h"
#include "src/views/targeting/IShotTargeter.h"
#include "src/views/targeting/ShotTargeterProvider.h"

namespace Talvik::GameModes {

void PlayerMovementToggleUI::OnToggleButtonClicked() {
  Features::Targeting::IShotTargeter* targeter = Features::Targeting::ShotTargeterProvider::Instance();
  if (!targeter) {
    engine::Log::Warning("No shot targeter to move the player with.");
    return;
  }
  targeter->SetPlayerMovementActive(!targeter->PlayerMovementActive());
  // Reads the mode back after setting it, so the icon follows the targeter's state, not the
  // request.
  if (engine::Image* icon = _buttonIcon.get()) icon->SetSprite(targeter->PlayerMovementActive() ? _doneIcon : _moveBallIcon);
}

}  // namespace Talvik::GameModes
