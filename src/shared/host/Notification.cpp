/*
 * Defines the notification names as small factory functions, each returning a new Name that wraps
 * a fixed text. Code that reports something calls a factory and hands the result to the
 * notification plug-in, as NativeInterface::Start does. The texts are the contract with whoever
 * receives them, so renaming a function is harmless to the receiver while changing its text is
 * not. Most texts repeat the function's name, and their prefix tells which mode they belong to.
 */
#include "src/shared/host/Notification.h"

namespace Talvik::Shared {

// A Name with no Value gives this fixed type name instead of failing. A Value that holds empty
// text still counts as set and comes back empty.
std::string Notification::Name::ToString() const { return Value ? *Value : "Talvik.Shared.Notification+Name"; }

// Posted by NativeInterface::Start once its message objects have been created.
Notification::Name Notification::Name::UnityInterfaceReady() { return Name("UnityInterfaceReady"); }
// Success and failure are separate names, not one name with a flag, so the posting code has to
// choose between them.
Notification::Name Notification::Name::GolfSimulatorDidStart() { return Name("GolfSimulatorDidStart"); }
Notification::Name Notification::Name::GolfSimulatorDidFailToStart() { return Name("GolfSimulatorDidFailToStart"); }
// Scene loading has its own three names: one for before the load and one for each outcome. They
// are distinct from the mode's DidStart and DidFailToStart.
Notification::Name Notification::Name::GolfSimulatorSceneWillLoad() { return Name("GolfSimulatorSceneWillLoad"); }
Notification::Name Notification::Name::GolfSimulatorSceneDidLoad() { return Name("GolfSimulatorSceneDidLoad"); }
Notification::Name Notification::Name::GolfSimulatorSceneDidFailToLoad() { return Name("GolfSimulatorSceneDidFailToLoad"); }
Notification::Name Notification::Name::GolfSimulatorDidStop() { return Name("GolfSimulatorDidStop"); }
Notification::Name Notification::Name::GolfSimulatorOnStartRound() { return Name("GolfSimulatorOnStartRound"); }
Notification::Name Notification::Name::GolfSimulatorOnResumeRound() { return Name("GolfSimulatorOnResumeRound"); }
Notification::Name Notification::Name::GolfSimulatorOnEndRound() { return Name("GolfSimulatorOnEndRound"); }
Notification::Name Notification::Name::GolfSimulatorOnViewLeaderboard() { return Name("GolfSimulatorOnViewLeaderboard"); }
Notification::Name Notification::Name::GolfSimulatorOnViewScorecard() { return Name("GolfSimulatorOnViewScorecard"); }
Notification::Name Notification::Name::GolfSimulatorOnViewMetrics() { return Name("GolfSimulatorOnViewMetrics"); }
Notification::Name Notification::Name::GolfSimulatorOnGameSaved() { return Name("GolfSimulatorOnGameSaved"); }
Notification::Name Notification::Name::GolfSimulatorDidTapDeviceAlignment() { return Name("GolfSimulatorDidTapDeviceAlignment"); }
Notification::Name Notification::Name::GolfSimulatorDidTapMenuButton() { return Name("GolfSimulatorDidTapMenuButton"); }
Notification::Name Notification::Name::GolfSimulatorOnPlayerChanged() { return Name("GolfSimulatorOnPlayerChanged"); }
// Putts and other shots have separate ready names; a receiver that handles only one of them misses
// the other.
Notification::Name Notification::Name::GolfSimulatorOnReadyForPutt() { return Name("GolfSimulatorOnReadyForPutt"); }
Notification::Name Notification::Name::GolfSimulatorOnReadyForShot() { return Name("GolfSimulatorOnReadyForShot"); }
Notification::Name Notification::Name::GolfSimulatorOnStartHole() { return Name("GolfSimulatorOnStartHole"); }
Notification::Name Notification::Name::GolfSimulatorOnRetakeShotPrompt() { return Name("GolfSimulatorOnRetakeShotPrompt"); }
Notification::Name Notification::Name::GolfSimulatorOnRoundComplete() { return Name("GolfSimulatorOnRoundComplete"); }
// Unlike the golf simulator, training mode has no "WillLoad" name here, only the two outcomes.
Notification::Name Notification::Name::TrainingModeSceneDidLoad() { return Name("TrainingModeSceneDidLoad"); }
Notification::Name Notification::Name::TrainingModeSceneDidFailToLoad() { return Name("TrainingModeSceneDidFailToLoad"); }
Notification::Name Notification::Name::TrainingModeShotSelected() { return Name("TrainingModeShotSelected"); }
Notification::Name Notification::Name::TrainingModeShotDeselected() { return Name("TrainingModeShotDeselected"); }
Notification::Name Notification::Name::TrainingModeDidStop() { return Name("TrainingModeDidStop"); }
// This and the next name differ only in their ending, Start or End, and mark the two ends of one
// step.
Notification::Name Notification::Name::TrainingModeShotProcessedStart() { return Name("TrainingModeShotProcessedStart"); }
Notification::Name Notification::Name::TrainingModeShotProcessedEnd() { return Name("TrainingModeShotProcessedEnd"); }
Notification::Name Notification::Name::TrainingModeCameraStateChange() { return Name("TrainingModeCameraStateChange"); }
// Club track has just a loaded and a stopped name here, with none for a failed load.
Notification::Name Notification::Name::ClubTrackSceneDidLoad() { return Name("ClubTrackSceneDidLoad"); }
Notification::Name Notification::Name::ClubTrackDidStop() { return Name("ClubTrackDidStop"); }
// This and the putt name below carry no mode prefix, so the text alone does not tell which mode
// the simulation ran in.
Notification::Name Notification::Name::ShotSimulationDidFinish() { return Name("ShotSimulationDidFinish"); }
Notification::Name Notification::Name::PuttSimulationDidFinish() { return Name("PuttSimulationDidFinish"); }
// The text has a lower-case "d" in "3d" while the function has "3D". Receivers that compare
// exactly need the text's spelling, so do not derive it from the function name.
Notification::Name Notification::Name::Course3DAccessedByUser() { return Name("Course3dAccessedByUser"); }
Notification::Name Notification::Name::InteractiveHoleMapsDidStart() { return Name("InteractiveHoleMapsDidStart"); }
Notification::Name Notification::Name::InteractiveHoleMapsDidFailToStart() { return Name("InteractiveHoleMapsDidFailToStart"); }
// Hole maps report loading at two levels: these three names are for the scene, and the three
// ending in "Hole" further down are for a hole within it. Dropping that ending would turn a hole
// report into a scene report.
Notification::Name Notification::Name::InteractiveHoleMapsSceneWillLoad() { return Name("InteractiveHoleMapsSceneWillLoad"); }
Notification::Name Notification::Name::InteractiveHoleMapsSceneDidLoad() { return Name("InteractiveHoleMapsSceneDidLoad"); }
Notification::Name Notification::Name::InteractiveHoleMapsSceneDidFailToLoad() { return Name("InteractiveHoleMapsSceneDidFailToLoad"); }
Notification::Name Notification::Name::InteractiveHoleMapsSceneWillLoadHole() { return Name("InteractiveHoleMapsSceneWillLoadHole"); }
Notification::Name Notification::Name::InteractiveHoleMapsSceneDidLoadHole() { return Name("InteractiveHoleMapsSceneDidLoadHole"); }
Notification::Name Notification::Name::InteractiveHoleMapsSceneDidFailToLoadHole() { return Name("InteractiveHoleMapsSceneDidFailToLoadHole"); }
Notification::Name Notification::Name::InteractiveHoleMapsDidStop() { return Name("InteractiveHoleMapsDidStop"); }
Notification::Name Notification::Name::InteractiveHoleMapsCameraDefaultPosition() { return Name("InteractiveHoleMapsCameraDefaultPosition"); }
// The Name holds only this text; the angle itself is not part of it.
Notification::Name Notification::Name::InteractiveHoleMapsCameraDeviationAngleDidChange() { return Name("InteractiveHoleMapsCameraDeviationAngleDidChange"); }
Notification::Name Notification::Name::InteractiveHoleMapsChangeMspStateFromUnity() { return Name("InteractiveHoleMapsChangeMspStateFromUnity"); }
Notification::Name Notification::Name::InteractiveHoleMapsShotMapDidTap() { return Name("InteractiveHoleMapsShotMapDidTap"); }
// A long press has two names, began and ended, while a tap has the single one above.
Notification::Name Notification::Name::InteractiveHoleMapsShotMapDidLongPressBegan() { return Name("InteractiveHoleMapsShotMapDidLongPressBegan"); }
Notification::Name Notification::Name::InteractiveHoleMapsShotMapDidLongPressEnded() { return Name("InteractiveHoleMapsShotMapDidLongPressEnded"); }
Notification::Name Notification::Name::OnCoursePracticeDidStart() { return Name("OnCoursePracticeDidStart"); }
Notification::Name Notification::Name::OnCoursePracticeDidFailToStart() { return Name("OnCoursePracticeDidFailToStart"); }
Notification::Name Notification::Name::OnCoursePracticeDidStop() { return Name("OnCoursePracticeDidStop"); }
// The order of these definitions means nothing: here the failure stands before the success, the
// other way round from the golf simulator's.
Notification::Name Notification::Name::OnCoursePracticeSceneWillLoad() { return Name("OnCoursePracticeSceneWillLoad"); }
Notification::Name Notification::Name::OnCoursePracticeSceneDidFailToLoad() { return Name("OnCoursePracticeSceneDidFailToLoad"); }
Notification::Name Notification::Name::OnCoursePracticeSceneDidLoad() { return Name("OnCoursePracticeSceneDidLoad"); }
Notification::Name Notification::Name::OnCoursePracticeDidTapDeviceAlignment() { return Name("OnCoursePracticeDidTapDeviceAlignment"); }
Notification::Name Notification::Name::OnCoursePracticeDidTapMenuButton() { return Name("OnCoursePracticeDidTapMenuButton"); }
Notification::Name Notification::Name::OnCoursePracticeOnReadyForPutt() { return Name("OnCoursePracticeOnReadyForPutt"); }
Notification::Name Notification::Name::OnCoursePracticeOnReadyForShot() { return Name("OnCoursePracticeOnReadyForShot"); }
// The counterpart of OnReadyForShot, which the golf simulator's names here lack. There is no such
// counterpart for putts.
Notification::Name Notification::Name::OnCoursePracticeOnUnreadyForShot() { return Name("OnCoursePracticeOnUnreadyForShot"); }
Notification::Name Notification::Name::OnCoursePracticeOnStartHole() { return Name("OnCoursePracticeOnStartHole"); }
// Reads like a command, but it is built like the rest: a Name with a text, which does nothing
// until it is posted.
Notification::Name Notification::Name::OnCoursePracticeSetUnityFullScreen() { return Name("OnCoursePracticeSetUnityFullScreen"); }
Notification::Name Notification::Name::OnCoursePracticeShowMetricsSelection() { return Name("OnCoursePracticeShowMetricsSelection"); }
Notification::Name Notification::Name::OnCoursePracticeShowMetricsDescription() { return Name("OnCoursePracticeShowMetricsDescription"); }

}  // namespace Talvik::Shared
