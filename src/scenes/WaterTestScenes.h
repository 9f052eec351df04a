#pragma once

namespace Talvik::Scenes {

inline constexpr const char* SeasideHoleUrl = "assets://Seaside/Sample/Hole01.zip";
inline constexpr const char* OceanShoreTestSceneName = "OceanShoreTest";
inline constexpr const char* GreenReadingTestSceneName = "GreenReadingTest";
inline constexpr const char* HoleSelectionTestSceneName = "HoleSelectionTest";

// Harness scenes of the water, the green reading and the hole list: "OceanShoreTest" (the
// seaside hole seen from its shore), "GreenReadingTest" (the reading switched on for the
// loaded hole's pin and tee) and "HoleSelectionTest" (a mock course in a hole list).
void RegisterWaterTestScenes();

}  // namespace Talvik::Scenes
