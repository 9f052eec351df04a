#pragma once

#include "engine/core/Component.h"
#include "src/modes/hud/IntroPanels.h"

namespace Talvik::Developer {

// Plays the HUD's intro panels by hand: shows, hides, or shows and then hides the course intro,
// the hole intro or the skip button ("send IntroPanelsDebug DebugShowCourseIntroPanel").
class IntroPanelsDebug : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.IntroPanelsDebug")
 public:
  // Scene data.
  engine::Ref<GameModes::Hud::SkipButtonGroup> _skipButtonGroup;
  engine::Ref<GameModes::Hud::CourseIntroPanelGroup> _courseIntroGroup;
  engine::Ref<GameModes::Hud::HoleIntroPanelGroup> _holeIntroGroup;
  float _debugAnimationTime = 0.5f;
  float _debugDurationTime = 3.0f;

  void DebugShowCourseIntroPanel();
  void DebugHideCourseIntroPanel();
  void DebugShowThenHideCourseIntroPanel();
  void DebugShowHoleIntroPanel();
  void DebugHideHoleIntroPanel();
  void ShowThenHideHoleIntroPanel();
  void DebugShowSkipButtonPanel();
  void DebugHideSkipButtonPanel();
  void DebugShowThenHideSkipButtonPanel();

  const engine::MessageTable* Messages() const override;
};

}  // namespace Talvik::Developer
