/*
 * Routes messages to three panel groups through three small helpers. Each message picks a group
 * and passes the debug times as they stand at that moment, so a value edited between two messages
 * counts for the next one. The debug duration reaches just the show-then-hide calls; plain shows
 * and hides use the animation time alone.
 */
#include "src/devtools/IntroPanelsDebug.h"

#include "engine/core/MessageTable.h"

namespace Talvik::Developer {
namespace {

// The editor's "only while playing" needs no check: the component always plays.
template <class Group>
void Show(const engine::Ref<Group>& group, float time) {
  // An unset group makes the message do nothing, so a scene may wire up just some of the panels.
  if (group) group->ShowPanel(time, {});
}
template <class Group>
void Hide(const engine::Ref<Group>& group, float time) {
  if (group) group->HidePanel(time, {});
}
// A template because the groups are separate types; each must offer a method of this name taking
// these arguments, or the build fails here.
template <class Group>
void ShowThenHide(const engine::Ref<Group>& group, float time, float duration) {
  if (group) group->ShowThenHidePanel(time, duration, {});
}

}  // namespace

void IntroPanelsDebug::DebugShowCourseIntroPanel() { Show(_courseIntroGroup, _debugAnimationTime); }
void IntroPanelsDebug::DebugHideCourseIntroPanel() { Hide(_courseIntroGroup, _debugAnimationTime); }
void IntroPanelsDebug::DebugShowThenHideCourseIntroPanel() {
  ShowThenHide(_courseIntroGroup, _debugAnimationTime, _debugDurationTime);
}
void IntroPanelsDebug::DebugShowHoleIntroPanel() { Show(_holeIntroGroup, _debugAnimationTime); }
void IntroPanelsDebug::DebugHideHoleIntroPanel() { Hide(_holeIntroGroup, _debugAnimationTime); }
void IntroPanelsDebug::ShowThenHideHoleIntroPanel() {
  ShowThenHide(_holeIntroGroup, _debugAnimationTime, _debugDurationTime);
}
void IntroPanelsDebug::DebugShowSkipButtonPanel() { Show(_skipButtonGroup, _debugAnimationTime); }
void IntroPanelsDebug::DebugHideSkipButtonPanel() { Hide(_skipButtonGroup, _debugAnimationTime); }
void IntroPanelsDebug::DebugShowThenHideSkipButtonPanel() {
  ShowThenHide(_skipButtonGroup, _debugAnimationTime, _debugDurationTime);
}

const engine::MessageTable* IntroPanelsDebug::Messages() const {
  using T = IntroPanelsDebug;
  // Built on the first call and kept until the program ends, so the returned address stays valid.
  // The hole's show-then-hide message has no Debug prefix, and senders must match that spelling.
  static const auto table = engine::MessageTable::Of<T>({
      {"DebugShowCourseIntroPanel", &T::DebugShowCourseIntroPanel},
      {"DebugHideCourseIntroPanel", &T::DebugHideCourseIntroPanel},
      {"DebugShowThenHideCourseIntroPanel", &T::DebugShowThenHideCourseIntroPanel},
      {"DebugShowHoleIntroPanel", &T::DebugShowHoleIntroPanel},
      {"DebugHideHoleIntroPanel", &T::DebugHideHoleIntroPanel},
      {"ShowThenHideHoleIntroPanel", &T::ShowThenHideHoleIntroPanel},
      {"DebugShowSkipButtonPanel", &T::DebugShowSkipButtonPanel},
      {"DebugHideSkipButtonPanel", &T::DebugHideSkipButtonPanel},
      {"DebugShowThenHideSkipButtonPanel", &T::DebugShowThenHideSkipButtonPanel},
  });
  return &table;
}

}  // namespace Talvik::Developer
