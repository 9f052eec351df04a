#pragma once

#include "engine/core/Transform.h"
#include "src/modes/hud/HoleOptionsBar.h"

namespace Talvik::Scenes {

struct HoleOptionsBarSettings {
  bool isDistanceOrTargetRange = true;  // the range scenes hide the menu button
  bool isK73DualDisplay = false;
  bool showCameraButton = true;
  bool showMoveTeePositionButton = false;  // the ranges do not move the player from the bar
};

// The hole options bar as scene data: its own canvas (above the map view's, so the camera
// button stays on the map) with the bar in the top-left corner, sliding up out of sight while
// hidden. The lower container holds the camera (map) button and the last-shot options button,
// the button group the menu, putting and move toggles; every button is bound to the bar's
// handler and recoloured by the colour mode. Icons are drawn in code.
Talvik::GameModes::HoleOptionsBar* BuildHoleOptionsBar(const HoleOptionsBarSettings& settings = {},
                                                       engine::Transform* parent = nullptr);

}  // namespace Talvik::Scenes
