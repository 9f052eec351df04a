#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/environment/holemap/HoleMapLoader.h"
#include "src/environment/holemap/HoleMapSetup.h"

namespace Talvik::Scenes {

inline constexpr const char* HoleSceneName = "Hole";

// The hole map object with its loader, setup and provider, the terrain layers, the layout,
// the features, the sun and the post-processing volume, wired as scene data. The biome
// looks and the ambient light come from the packaged settings.
struct HoleScene {
  Features::HoleMap::HoleMap* holeMap = nullptr;
  Features::HoleMap::HoleMapLoader* loader = nullptr;
  Features::HoleMap::HoleMapSetup* setup = nullptr;
  engine::Light* sun = nullptr;
  std::shared_ptr<engine::AudioMixer> mixer;  // the hole's, for scenes that add their own sounds
};

// The channel the hole scenes raise their load events on; it outlives scenes.
std::shared_ptr<Features::HoleMap::HoleMapChannelSO> HoleMapChannel();

HoleScene BuildHoleScene(std::shared_ptr<Features::HoleMap::HoleMapChannelSO> channel = HoleMapChannel());

// A still "Main Camera" at `at` looking at `lookAt`, clearing to the sky, for harness scenes
// that film the hole without the camera rig.
engine::Camera* BuildStillMainCamera(engine::Vector3 at, engine::Vector3 lookAt);

// Registers the "Hole" scene (built as above).
void RegisterHoleScene();

}  // namespace Talvik::Scenes
