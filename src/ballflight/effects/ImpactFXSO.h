#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "src/ballflight/effects/ImpactFXGroup.h"

namespace Talvik::Features::Effects {

// The effects and sounds of one course or biome: bounces and club strikes, per surface.
class ImpactFXSO {
 public:
  engine::PrefabRef DefaultBallImpactPFX;
  std::shared_ptr<const engine::AudioClip> DefaultBallImpactSFX;
  engine::AudioMixerGroup* BallImpactAudioMixerGroup = nullptr;
  std::vector<ImpactFXGroup> SpecificBallImpacts;
  engine::PrefabRef DefaultClubHitPFX;
  std::shared_ptr<const engine::AudioClip> DefaultClubHitSFX;
  engine::AudioMixerGroup* ClubHitAudioMixerGroup = nullptr;
  std::vector<ImpactFXGroup> SpecificClubHits;

  // The first group for the surface, or none.
  static const ImpactFXGroup* FindGroup(const std::vector<ImpactFXGroup>& groups, Shared::TerrainType type) {
    for (const auto& g : groups)
      if (g.TerrainType == type) return &g;
    return nullptr;
  }
};

}  // namespace Talvik::Features::Effects
