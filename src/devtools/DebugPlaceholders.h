#pragma once

#include "engine/core/Component.h"

namespace Talvik::Developer {

// Markers that development scenes put beside the panels they debug. They hold nothing and do
// nothing; a scene finds its debugged panels by them.
#define TALVIK_DEBUG_PLACEHOLDER(Name)                \
  class Name final : public engine::Behaviour {       \
    TALVIK_TYPE("Talvik.Developer." #Name)            \
  };

TALVIK_DEBUG_PLACEHOLDER(PowerPanelDebug)
TALVIK_DEBUG_PLACEHOLDER(VideoReplayPanelDebug)
TALVIK_DEBUG_PLACEHOLDER(VideoReplayPanelGroupDebug)
TALVIK_DEBUG_PLACEHOLDER(HoleOptionsBarDebug)
TALVIK_DEBUG_PLACEHOLDER(CourseIntroPanelDebug)
TALVIK_DEBUG_PLACEHOLDER(HoleIntroPanelDebug)
TALVIK_DEBUG_PLACEHOLDER(SkipButtonPanelDebug)
TALVIK_DEBUG_PLACEHOLDER(WindPanelDebug)
TALVIK_DEBUG_PLACEHOLDER(PostShotDistancesPanelDebug)
TALVIK_DEBUG_PLACEHOLDER(AdjustUIForSafeZoneDebug)
TALVIK_DEBUG_PLACEHOLDER(AnimatedPanelDebug)
TALVIK_DEBUG_PLACEHOLDER(UITextLocalizerDebug)
TALVIK_DEBUG_PLACEHOLDER(FindNeededRaycaster)

#undef TALVIK_DEBUG_PLACEHOLDER

}  // namespace Talvik::Developer
