/*
 * Fills and animates the intro texts for a course and its holes. The two panel classes keep the
 * raw length, so that a change of unit can write it again without the caller. The group classes
 * send each call to the main and second display's copies, and the skip group joins presses from
 * both into one callback. The controller at the end is a separate path: it writes fixed English
 * labels and drives animated panels directly.
 */
#include "src/modes/hud/IntroPanels.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/shared/host/Strings.h"
#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::GameModes::Hud {

using Shared::GolfUnits;
using Shared::Measurement;
using Shared::Strings;

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

std::string TrimEnd(const std::string& s) {
  // Text made only of blanks finds no last character and gives an empty string; otherwise end + 1
  // is the length to keep, so "Oak  " gives 3 characters.
  const auto end = s.find_last_not_of(" \t\n\r\f\v");
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string TrimStart(const std::string& s) {
  const auto start = s.find_first_not_of(" \t\n\r\f\v");
  return start == std::string::npos ? std::string() : s.substr(start);
}

}  // namespace

void CourseIntroPanel::OnEnable() {
  UIAnimatedPanelBehavior::OnEnable();
  // Every unit message rewrites, repeated units too.
  auto rewrite = [this](const auto&) { SetYardageText(); };
  // Each token belongs to the event that issued it, so OnDisable has to hand them back in the same
  // pairing.
  _distanceUnitToken = Measurement::DistanceUnitTypeChanged().Add(this, rewrite);
  _puttingUnitToken = Measurement::PuttingDistanceUnitTypeChanged().Add(this, rewrite);
}

void CourseIntroPanel::OnDisable() {
  UIAnimatedPanelBehavior::OnDisable();
  Measurement::DistanceUnitTypeChanged().Remove(_distanceUnitToken);
  Measurement::PuttingDistanceUnitTypeChanged().Remove(_puttingUnitToken);
}

void CourseIntroPanel::SetPanelTexts(const std::string& courseName, int coursePar, float courseYardage,
                                     const std::string& courseLocation) {
  // A tilde divides the complex name from the course name; text after a second tilde is dropped.
  const auto tilde = courseName.find('~');
  if (tilde != std::string::npos) {
    const auto next = courseName.find('~', tilde + 1);
    SetText(_complexNameText, TrimEnd(courseName.substr(0, tilde)));
    // For "A ~ B~C" the tildes are at 2 and 5, so 5 - 2 - 1 = 2 characters are taken from position
    // 3, " B", and trimmed to "B". Without a second tilde the rest of the string is taken.
    SetText(_courseNameText, TrimStart(courseName.substr(tilde + 1, next == std::string::npos ? std::string::npos : next - tilde - 1)));
  } else {
    SetText(_complexNameText, courseName);
    // Hidden for good: a later name with a tilde does not bring it back.
    if (engine::Text* name = _courseNameText.get()) name->gameObject()->SetActive(false);
  }
  SetText(_courseParText, Strings::Localized("golf_course_total_par_label", static_cast<std::int32_t>(coursePar)));
  SetText(_courseLocationText, courseLocation);
  // Stored first, because both calls below read the cached length and not the argument.
  _cachedLength = courseYardage;
  SetYardageText();
  HideYardageIfNull();
}

void CourseIntroPanel::SetYardageText() { SetText(_courseYardageText, GolfUnits::DistanceStringWithUnits(_cachedLength, false, 0)); }

void CourseIntroPanel::HideYardageIfNull() {
  // Zero, negative and NaN lengths all fail this test. The separator goes with the text so that it
  // does not stand alone, and a later positive length shows both again.
  const bool shown = _cachedLength > 0;
  if (engine::Text* t = _courseYardageText.get()) t->SetEnabled(shown);
  if (engine::Text* t = _courseYardageSeparator.get()) t->SetEnabled(shown);
}

void HoleIntroPanel::OnEnable() {
  UIAnimatedPanelBehavior::OnEnable();
  auto changed = [this](const Shared::ValueChangedEventArgs<Shared::DistanceUnitType>& e) {
    // Unlike the course panel, this one skips messages that repeat the current unit.
    if (e.OldValue() != e.NewValue()) UpdateYardageText();
  };
  _distanceUnitToken = Measurement::DistanceUnitTypeChanged().Add(this, changed);
  _puttingUnitToken = Measurement::PuttingDistanceUnitTypeChanged().Add(this, changed);
}

void HoleIntroPanel::OnDisable() {
  UIAnimatedPanelBehavior::OnDisable();
  Measurement::DistanceUnitTypeChanged().Remove(_distanceUnitToken);
  Measurement::PuttingDistanceUnitTypeChanged().Remove(_puttingUnitToken);
}

void HoleIntroPanel::OnLocalizeUI() {
  UIAnimatedPanelBehavior::OnLocalizeUI();
  // The length is formatted again from the cache, so a change of language needs no new call from
  // the owner.
  UpdateYardageText();
}

void HoleIntroPanel::SetPanelTexts(int holeNumber, int holePar, float holeLength) {
  SetText(_holeNumberText, Strings::Localized("golf_courses_hole_label", static_cast<std::int32_t>(holeNumber)));
  SetText(_holeParText, Strings::Localized("golf_course_total_par_label", static_cast<std::int32_t>(holePar)));
  // Has to be set before the update, which formats the cached value.
  _cachedLength = holeLength;
  UpdateYardageText();
}

void HoleIntroPanel::UpdateYardageText() { SetText(_holeYardageText, GolfUnits::DistanceStringWithUnits(_cachedLength, false, 0)); }

void CourseIntroPanelGroup::ShowThenHidePanel(Callback onEnd) {
  Each([](CourseIntroPanel& p, Callback c) { p.ShowThenHidePanel(std::move(c)); }, std::move(onEnd));
}

void CourseIntroPanelGroup::SetPanelTexts(const std::string& courseName, int coursePar, float courseYardage,
                                          const std::string& courseLocation) {
  // Both copies receive the raw values and format them on their own. There is no animation to wait
  // for, so the callback is empty and ignored.
  Each([&](CourseIntroPanel& p, Callback) { p.SetPanelTexts(courseName, coursePar, courseYardage, courseLocation); }, Callback());
}

void CourseIntroPanelGroup::SetYardageText() {
  Each([](CourseIntroPanel& p, Callback) { p.SetYardageText(); }, Callback());
}

void HoleIntroPanelGroup::ShowThenHidePanel(float duration, Callback onEnd) {
  Each([&](HoleIntroPanel& p, Callback c) { p.ShowThenHidePanel(duration, std::move(c)); }, std::move(onEnd));
}

void HoleIntroPanelGroup::SetPanelTexts(int holeNumber, int holePar, float holeLength) {
  Each([&](HoleIntroPanel& p, Callback) { p.SetPanelTexts(holeNumber, holePar, holeLength); }, Callback());
}

void HoleIntroPanelGroup::ResetDisplay() {
  // Only the second display's object is switched back on; the main one is left alone.
  if (HoleIntroPanel* dual = DualPanel()) dual->gameObject()->SetActive(true);
}

void SkipButtonGroup::ShowThenHidePanel(float duration, Callback onEnd) {
  Each([&](SkipButtonPanel& p, Callback c) { p.ShowThenHidePanel(duration, std::move(c)); }, std::move(onEnd));
}

PanelPairToken SkipButtonGroup::AddCallback(std::function<void()> callback) {
  // The half for a panel that does not exist keeps its default value. The callback is copied into
  // both events, so a press on either display runs it.
  PanelPairToken token;
  if (SkipButtonPanel* main = MainPanel()) token.main = main->OnSkipButtonPressed.Add(callback);
  if (SkipButtonPanel* dual = DualPanel()) token.dual = dual->OnSkipButtonPressed.Add(callback);
  return token;
}

void SkipButtonGroup::RemoveCallback(const PanelPairToken& token) {
  // The token must come from AddCallback on this group, as each half is valid only for its own
  // panel's event.
  if (SkipButtonPanel* main = MainPanel()) main->OnSkipButtonPressed.Remove(token.main);
  if (SkipButtonPanel* dual = DualPanel()) dual->OnSkipButtonPressed.Remove(token.dual);
}

void IntroPanelsController::SetCourseIntroPanelTexts(const std::string& courseName, int coursePar, float courseYardage,
                                                     const std::string& courseLocation) {
  SetText(_courseNameText, courseName);
  SetText(_courseParText, "Par " + std::to_string(coursePar));
  // The fraction is cut off; a length beyond the integers has no whole number to show.
  const float whole = std::trunc(courseYardage);
  // Checked before the cast, since converting a float outside the integer's range is undefined. A
  // length of 6543.9 shows "6543 Yds", while NaN, infinity or 3e9 shows "0 Yds".
  const bool fits = std::isfinite(whole) && std::fabs(whole) < 2147483648.0f;
  SetText(_courseYardageText, (fits ? std::to_string(static_cast<long long>(whole)) : std::string("0")) + " Yds");
  SetText(_courseLocationText, courseLocation);
}

void IntroPanelsController::SetHoleIntroPanelTexts(int holeNumber, int holePar, float holeYardage) {
  SetText(_holeNumberText, "Hole " + std::to_string(holeNumber));
  SetText(_holeParText, "Par " + std::to_string(holePar));
  // Not cut to a whole number here, unlike the course length; NumberText decides how the fraction
  // is written.
  SetText(_holeYardageText, Shared::NumberText::Float(holeYardage) + " Yds");
}

namespace {
void Show(const engine::Ref<Shared::AnimatedPanel>& panel, float time) {
  if (Shared::AnimatedPanel* p = panel.get()) p->ShowPanel(time);
}
void Hide(const engine::Ref<Shared::AnimatedPanel>& panel, float time) {
  if (Shared::AnimatedPanel* p = panel.get()) p->HidePanel(time);
}
void ShowThenHide(const engine::Ref<Shared::AnimatedPanel>& panel, float time, float duration,
                  Shared::AnimatedPanel::Callback onEnd) {
  // Without a panel nothing is started and onEnd is dropped unrun, so a sequence that waits for it
  // needs the panel to be set.
  if (Shared::AnimatedPanel* p = panel.get()) p->ShowThenHidePanel(time, duration, std::move(onEnd));
}
}  // namespace

void IntroPanelsController::ShowCourseIntroPanel(float time) { Show(_courseAnimatedPanel, time); }
void IntroPanelsController::HideCourseIntroPanel(float time) { Hide(_courseAnimatedPanel, time); }
void IntroPanelsController::ShowThenHideCourseIntroPanel(float time, float duration, Callback onEnd) {
  ShowThenHide(_courseAnimatedPanel, time, duration, std::move(onEnd));
}
void IntroPanelsController::ShowHoleIntroPanel(float time) { Show(_holeAnimatedPanel, time); }
void IntroPanelsController::HideHoleIntroPanel(float time) { Hide(_holeAnimatedPanel, time); }
void IntroPanelsController::ShowThenHideHoleIntroPanel(float time, float duration, Callback onEnd) {
  ShowThenHide(_holeAnimatedPanel, time, duration, std::move(onEnd));
}
void IntroPanelsController::ShowSkipButtonPanel(float time) { Show(_skipButtonAnimatedPanel, time); }
void IntroPanelsController::HideSkipButtonPanel(float time) { Hide(_skipButtonAnimatedPanel, time); }
void IntroPanelsController::ShowThenHideSkipButtonPanel(float time, float duration, Callback onEnd) {
  ShowThenHide(_skipButtonAnimatedPanel, time, duration, std::move(onEnd));
}

void IntroPanelsController::OnSkipButtonSelected() { engine::Log::Info("OnSkipButtonSelected"); }

}  // namespace Talvik::GameModes::Hud
