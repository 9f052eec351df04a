#pragma once

namespace Talvik::Scenes {

inline constexpr const char* DivotBoardSceneName = "DivotBoardScene";
inline constexpr const char* AssetGallerySceneName = "AssetGalleryScene";
inline constexpr const char* ImageToolsSceneName = "ImageToolsScene";
inline constexpr const char* BakedHoleSceneName = "BakedHoleScene";

// The artists' benches: the divot board ("DivotShowcase": every surface tag at three hit
// powers on the divot, pitch-mark and clump models, with the surface label "UI_GrassType"),
// the feature gallery with its shadow bake, the image tools ("ContourGradientGenerator",
// "CaptureShadowTexture") and a baked hole ("BakedHoleManager").
void RegisterBenchScenes();

}  // namespace Talvik::Scenes
