#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Talvik::GameModes {

// A button that switches the published aim's player-movement mode and shows what a press does
// next: "done" while the player is movable, "move the ball" otherwise.
class PlayerMovementToggleUI : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.PlayerMovementToggleUI")
 public:
  // Scene data.
  engine::Ref<engine::Image> _buttonIcon;
  std::shared_ptr<engine::Sprite> _moveBallIcon;
  std::shared_ptr<engine::Sprite> _doneIcon;

  // Bound to the button.
  void OnToggleButtonClicked();
};

}  // namespace Talvik::GameModes
