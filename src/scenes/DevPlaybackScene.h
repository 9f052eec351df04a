#pragma once

namespace Talvik::Scenes {

inline constexpr const char* DevPlaybackSceneName = "DevPlaybackScene";
inline constexpr const char* PowerEstimateSamplerSceneName = "PowerEstimateSamplerScene";

// The playback scene with the developer panel ("DevPanel", with a feature-menu button), the mock
// shot detector ("MockShotDetector"), the shot logger ("ShotLogger"), a "ShotTarget" marker on
// the pin, the feature toggler ("DevFeatureToggler"), the gauges ("FPSGaugeHelper" shows them)
// and the settings mocks ("MockMeasurement", "MockUITraits"); and the sampler's flat test
// ground ("PowerEstimateSampler").
void RegisterDevScenes();

}  // namespace Talvik::Scenes
