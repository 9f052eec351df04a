#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "src/ballflight/effects/ImpactFXMappingsSO.h"

namespace Talvik::Features::Effects {

// The shipped effect data: burst templates registered by resource path, and the effect sets
// per biome read from the settings file.
class ImpactFXAssets {
 public:
  static constexpr const char* MappingsPath = "settings/ImpactFXMappingsSO.json";
  static constexpr const char* BallImpactGroup = "BallImpact";
  static constexpr const char* ClubHitGroup = "ClubHit";

  // "Effects/Dust", "Effects/SandSpray", "Effects/WaterSplash", "Effects/Leaves", "Effects/ClubDust".
  static void RegisterTemplates();
  // Adds the two impact groups under the mixer's first root group (when missing).
  static void AddMixerGroups(engine::AudioMixer& mixer);
  // Unreadable text or entries are logged; a broken file gives no mapping at all.
  static std::shared_ptr<ImpactFXMappingsSO> LoadMappings(const engine::AudioMixer& mixer,
                                                         const std::string& path = MappingsPath);
};

}  // namespace Talvik::Features::Effects
