#pragma once

namespace Talvik::Scenes {

inline constexpr const char* DevPlaybackSceneName = "DevPlaybackScene";
inline constexpr const char* PowerEstimateSamplerSceneName = "PowerEstimateSamplerScene";

// The playback scene with the developer panel ("DevPanel"), the mock shot detector
// ("MockShotDetector"), the shot logger ("ShotLogger") and a "ShotTarget" marker on the pin;
// and the sampler's flat test ground ("PowerEstimateSampler").
void RegisterDevScenes();

}  // namespace Talvik::Scenes
