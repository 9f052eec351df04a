#pragma once

#include "engine/core/Transform.h"
#include "src/modes/hud/IntroPanels.h"
#include "src/modes/hud/PostHitOptionsScreenGroup.h"
#include "src/modes/hud/PowerWindVideoPanels.h"
#include "src/modes/training/PostShotDistancesPanel.h"
#include "src/modes/training/ShotModeText.h"

namespace Talvik::Scenes {

// The in-hole and post-shot panels as scene data: a landscape canvas for the main display and
// one for the launch monitor's second display, each panel hidden on its first frame.
struct HudPanelsLayout {
  GameModes::PostShotDistancesPanel* distances = nullptr;
  GameModes::GolfSim::ShotModeText* shotModeText = nullptr;
  GameModes::Hud::PostHitOptionsScreenGroup* postHitOptions = nullptr;
  GameModes::Hud::CourseIntroPanelGroup* courseIntro = nullptr;
  GameModes::Hud::HoleIntroPanelGroup* holeIntro = nullptr;
  GameModes::Hud::SkipButtonGroup* skipButton = nullptr;
  GameModes::Hud::PowerPanel* power = nullptr;
  GameModes::Hud::WindPanel* wind = nullptr;
  GameModes::Hud::VideoReplayPanelGroup* videoReplay = nullptr;
};

HudPanelsLayout BuildHudPanelsLayout();

// A white ball, drawn a little large so the pictures show it, hidden until placed.
engine::Transform* BuildHarnessBall();

}  // namespace Talvik::Scenes
