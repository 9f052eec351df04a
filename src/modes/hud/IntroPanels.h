/*
 * Declares the HUD's course introduction, hole introduction and skip button in two forms. In the
 * first, a panel class holds the texts or the button event for one screen, and a group class pairs
 * the main display's copy with the second display's and hands both to DualDisplayPanelGroup
 * through MainPanel and DualPanel. The groups declare text setters with the same parameters as
 * their panels, so a caller can address a pair as it would one panel. In the second form,
 * IntroPanelsController keeps its own texts and animated panels and uses neither the groups nor
 * the panel classes.
 */
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "src/modes/hud/DualDisplayPanelGroup.h"
#include "src/shared/ui/UIAnimatedPanelBehavior.h"

namespace Talvik::GameModes::Hud {

// The course introduction: name (a "club ~ course" name on two texts), par, length and place.
class CourseIntroPanel final : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.GameModes.Hud.CourseIntroPanel")
 public:
  // Scene data.
  engine::Ref<engine::Text> _complexNameText, _courseNameText, _courseParText, _courseYardageSeparator,
      _courseYardageText, _courseLocationText;

  void SetPanelTexts(const std::string& courseName, int coursePar, float courseYardage, const std::string& courseLocation);
  // Takes no length, so a caller can ask for the text to be written again without knowing the
  // value.
  void SetYardageText();
  void HideYardageIfNull();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Starts at -1, which no real course length can equal, whereas the hole panel's field starts at
  // 0.
  float _cachedLength = -1;
  // An event hands out a token when a handler is added and needs the same token to remove it, so
  // these have to outlive the subscription.
  engine::EventToken _distanceUnitToken, _puttingUnitToken;
};

// The hole introduction: number, par and length.
class HoleIntroPanel final : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.GameModes.Hud.HoleIntroPanel")
 public:
  // Scene data.
  engine::Ref<engine::Text> _holeNumberText, _holeParText, _holeYardageText;

  void SetPanelTexts(int holeNumber, int holePar, float holeLength);
  void UpdateYardageText();
  // Of the two introduction panels only this one overrides the hook; the course panel keeps the
  // inherited behaviour.
  void OnLocalizeUI() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _cachedLength = 0;
  engine::EventToken _distanceUnitToken, _puttingUnitToken;
};

// The scene's button calls OnSkipButtonSelected, which raises OnSkipButtonPressed, so listeners
// subscribe to the event and need not know the button.
class SkipButtonPanel final : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.GameModes.Hud.SkipButtonPanel")
 public:
  // Carries no argument, so a handler added to both displays' panels cannot tell which of them was
  // pressed.
  engine::Event<> OnSkipButtonPressed;

  // Bound to the button in the scene.
  void OnSkipButtonSelected() { OnSkipButtonPressed.Raise(); }
};

class CourseIntroPanelGroup final : public DualDisplayPanelGroup<CourseIntroPanel> {
  TALVIK_TYPE("Talvik.GameModes.Hud.CourseIntroPanelGroup")
 public:
  // Scene data.
  engine::Ref<CourseIntroPanel> _courseIntroMainDisplay, _courseIntroDualDisplay;

  // Null when the scene reference is unset, so check the result before use; the same holds for
  // DualPanel.
  CourseIntroPanel* MainPanel() const override { return _courseIntroMainDisplay.get(); }
  CourseIntroPanel* DualPanel() const override { return _courseIntroDualDisplay.get(); }

  using DualDisplayPanelGroup::ShowThenHidePanel;
  // With the panels' default length and duration.
  void ShowThenHidePanel(Callback onEnd);
  void SetPanelTexts(const std::string& courseName, int coursePar, float courseYardage, const std::string& courseLocation);
  void SetYardageText();
};

class HoleIntroPanelGroup final : public DualDisplayPanelGroup<HoleIntroPanel> {
  TALVIK_TYPE("Talvik.GameModes.Hud.HoleIntroPanelGroup")
 public:
  // Scene data.
  engine::Ref<HoleIntroPanel> _holeIntroMainDisplay, _holeIntroDualDisplay;

  HoleIntroPanel* MainPanel() const override { return _holeIntroMainDisplay.get(); }
  HoleIntroPanel* DualPanel() const override { return _holeIntroDualDisplay.get(); }

  using DualDisplayPanelGroup::ShowThenHidePanel;
  // The using line above is needed because declaring an overload here would otherwise hide the
  // inherited ones of the same name.
  void ShowThenHidePanel(float duration, Callback onEnd);
  void SetPanelTexts(int holeNumber, int holePar, float holeLength);
  // Makes the second display's panel object active.
  void ResetDisplay();
};

class SkipButtonGroup final : public DualDisplayPanelGroup<SkipButtonPanel> {
  TALVIK_TYPE("Talvik.GameModes.Hud.SkipButtonGroup")
 public:
  // Scene data.
  engine::Ref<SkipButtonPanel> _skipButtonMainDisplay, _skipButtonDualDisplay;

  SkipButtonPanel* MainPanel() const override { return _skipButtonMainDisplay.get(); }
  SkipButtonPanel* DualPanel() const override { return _skipButtonDualDisplay.get(); }

  using DualDisplayPanelGroup::ShowThenHidePanel;
  void ShowThenHidePanel(float duration, Callback onEnd);
  // The result covers both displays' panels; keep it, since RemoveCallback identifies the handler
  // by this token and not by the function.
  PanelPairToken AddCallback(std::function<void()> callback);
  void RemoveCallback(const PanelPairToken& token);
};

// The older intro panels: plain texts in English and three animated panels.
class IntroPanelsController final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.Hud.IntroPanelsController")
 public:
  // Scene data.
  engine::Ref<engine::Text> _courseNameText, _courseParText, _courseYardageText, _courseLocationText;
  engine::Ref<Shared::AnimatedPanel> _courseAnimatedPanel;
  engine::Ref<engine::Text> _holeNumberText, _holeParText, _holeYardageText;
  engine::Ref<Shared::AnimatedPanel> _holeAnimatedPanel;
  engine::Ref<engine::Text> _skipButtonText;
  engine::Ref<Shared::AnimatedPanel> _skipButtonAnimatedPanel;

  using Callback = Shared::AnimatedPanel::Callback;

  void SetCourseIntroPanelTexts(const std::string& courseName, int coursePar, float courseYardage,
                                const std::string& courseLocation);
  void SetHoleIntroPanelTexts(int holeNumber, int holePar, float holeYardage);
  void ShowCourseIntroPanel(float time);
  void HideCourseIntroPanel(float time);
  // Both numbers are floats, time first and duration second, so swapped arguments would compile
  // without a warning.
  void ShowThenHideCourseIntroPanel(float time, float duration, Callback onEnd);
  void ShowHoleIntroPanel(float time);
  void HideHoleIntroPanel(float time);
  void ShowThenHideHoleIntroPanel(float time, float duration, Callback onEnd);
  void ShowSkipButtonPanel(float time);
  void HideSkipButtonPanel(float time);
  void ShowThenHideSkipButtonPanel(float time, float duration, Callback onEnd);
  void OnSkipButtonSelected();
};

}  // namespace Talvik::GameModes::Hud
