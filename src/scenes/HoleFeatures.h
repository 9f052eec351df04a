#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Transform.h"
#include "src/environment/biome/BiomeMappingsSO.h"
#include "src/environment/features/Features.h"
#include "src/environment/features/ShadowBaker.h"
#include "src/environment/holemap/HoleMapExtension.h"

namespace Talvik::Scenes {

// The hole's furniture and sound: features with their mapping settings, the shadow bake,
// the probe grid, the ambient audio with proximity mixing, and the tee markers.
struct HoleFeatures {
  Features::HoleMap::Features* features = nullptr;
  // In the order the setup runs them: probes, foliage clean-up after the bake, tee markers.
  std::vector<engine::Ref<Features::HoleMap::HoleMapExtension>> extensions;
  std::shared_ptr<engine::AudioMixer> mixer;
};

// The audio mixer of a hole: master, ambient, one group per ambient layer, and the ball's
// impact and club-strike groups; the water group's level is the parameter the probes drive
// for the lake ("Terrain_Lake").
std::shared_ptr<engine::AudioMixer> BuildHoleMixer();

// The shadow bake: an orthographic camera looking straight down on a 600 m plane centred
// 150 m down the hole's frame (holes run from the tee at the origin along +z).
Features::HoleMap::ShadowBaker* BuildShadowBaker(engine::Transform* root);

HoleFeatures BuildHoleFeatures(engine::Transform* root, engine::Transform* terrainRoot,
                               const std::shared_ptr<const Features::HoleMap::BiomeMappingsSO>& biomes);

}  // namespace Talvik::Scenes
