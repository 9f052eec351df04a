/*
 * Declares the names under which events are posted to the host. A caller gets a Name from one of
 * the static functions and passes it to NotificationPlugin, which logs its ToString text and sends
 * its Value. The functions take no arguments and share no state that a caller could change: the
 * result is returned by value, so editing one Name leaves later ones as they were. The wire texts
 * are not visible in the declarations, so a new notification needs a definition with its text as
 * well as a line here.
 */
#pragma once

#include <optional>
#include <string>

namespace Talvik::Shared {

// The vocabulary of notifications shared with the host. Each property read makes a new
// Name holding its fixed wire text; names are compared by their Value.
class Notification {
 public:
  // A thin wrapper around the text, so that the PostNotification overloads can tell the name from
  // a text value by its type.
  class Name {
   public:
    // Explicit, so an optional string does not turn into a Name unasked. Passing std::nullopt is
    // allowed and gives a Name without a value.
    explicit Name(std::optional<std::string> value) : Value(std::move(value)) {}
    // Absent is not the same as empty: NotificationPlugin sends an absent Value to the host as
    // null, while an empty string goes out as a string.
    std::optional<std::string> Value;
    // Value, or the class's default text when Value is absent.
    std::string ToString() const;

    static Name UnityInterfaceReady();
    static Name GolfSimulatorDidStart();
    static Name GolfSimulatorDidFailToStart();
    static Name GolfSimulatorSceneWillLoad();
    static Name GolfSimulatorSceneDidLoad();
    static Name GolfSimulatorSceneDidFailToLoad();
    static Name GolfSimulatorDidStop();
    static Name GolfSimulatorOnStartRound();
    static Name GolfSimulatorOnResumeRound();
    static Name GolfSimulatorOnEndRound();
    static Name GolfSimulatorOnViewLeaderboard();
    static Name GolfSimulatorOnViewScorecard();
    static Name GolfSimulatorOnViewMetrics();
    static Name GolfSimulatorOnGameSaved();
    static Name GolfSimulatorDidTapDeviceAlignment();
    static Name GolfSimulatorDidTapMenuButton();
    static Name GolfSimulatorOnPlayerChanged();
    static Name GolfSimulatorOnReadyForPutt();
    static Name GolfSimulatorOnReadyForShot();
    static Name GolfSimulatorOnStartHole();
    static Name GolfSimulatorOnRetakeShotPrompt();
    static Name GolfSimulatorOnRoundComplete();
    static Name TrainingModeSceneDidLoad();
    static Name TrainingModeSceneDidFailToLoad();
    static Name TrainingModeShotSelected();
    static Name TrainingModeShotDeselected();
    static Name TrainingModeDidStop();
    static Name TrainingModeShotProcessedStart();
    static Name TrainingModeShotProcessedEnd();
    static Name TrainingModeCameraStateChange();
    static Name ClubTrackSceneDidLoad();
    static Name ClubTrackDidStop();
    static Name ShotSimulationDidFinish();
    static Name PuttSimulationDidFinish();
    // ReportCourseAccess posts this one with a JSON text as its value. The wire text quoted there
    // is "Course3dAccessedByUser" with a small d, so do not derive a wire text from the function's
    // spelling.
    static Name Course3DAccessedByUser();
    static Name InteractiveHoleMapsDidStart();
    static Name InteractiveHoleMapsDidFailToStart();
    static Name InteractiveHoleMapsSceneWillLoad();
    static Name InteractiveHoleMapsSceneDidLoad();
    static Name InteractiveHoleMapsSceneDidFailToLoad();
    static Name InteractiveHoleMapsSceneWillLoadHole();
    static Name InteractiveHoleMapsSceneDidLoadHole();
    static Name InteractiveHoleMapsSceneDidFailToLoadHole();
    static Name InteractiveHoleMapsDidStop();
    static Name InteractiveHoleMapsCameraDefaultPosition();
    static Name InteractiveHoleMapsCameraDeviationAngleDidChange();
    static Name InteractiveHoleMapsChangeMspStateFromUnity();
    static Name InteractiveHoleMapsShotMapDidTap();
    static Name InteractiveHoleMapsShotMapDidLongPressBegan();
    static Name InteractiveHoleMapsShotMapDidLongPressEnded();
    static Name OnCoursePracticeDidStart();
    static Name OnCoursePracticeDidFailToStart();
    static Name OnCoursePracticeDidStop();
    static Name OnCoursePracticeSceneWillLoad();
    static Name OnCoursePracticeSceneDidFailToLoad();
    static Name OnCoursePracticeSceneDidLoad();
    static Name OnCoursePracticeDidTapDeviceAlignment();
    static Name OnCoursePracticeDidTapMenuButton();
    static Name OnCoursePracticeOnReadyForPutt();
    static Name OnCoursePracticeOnReadyForShot();
    static Name OnCoursePracticeOnUnreadyForShot();
    static Name OnCoursePracticeOnStartHole();
    static Name OnCoursePracticeSetUnityFullScreen();
    static Name OnCoursePracticeShowMetricsSelection();
    static Name OnCoursePracticeShowMetricsDescription();
  };
};

}  // namespace Talvik::Shared
