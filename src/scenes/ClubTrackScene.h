#pragma once

namespace Talvik::Scenes {

inline constexpr const char* ClubTrackSceneName = "ClubTrack";
inline constexpr const char* LoadingSceneName = "LoadingScene";
// The putting chart's object, to which the host sends "UpdateTranslations".
inline constexpr const char* PuttingChartObjectName = "PuttingChart";

void RegisterClubTrackScene();
// A plain screen between scenes; registered only when no other part has registered one.
void RegisterLoadingScene();

}  // namespace Talvik::Scenes
