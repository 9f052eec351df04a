#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "src/shared/settings/TerrainType.h"

namespace Talvik::Features::Effects {

// A per-surface override of an effect set: its effect and sound may each be empty.
struct ImpactFXGroup {
  std::string name;
  Shared::TerrainType TerrainType = Shared::TerrainType::Unknown;
  engine::PrefabRef PFX;
  std::shared_ptr<const engine::AudioClip> SFX;
};

}  // namespace Talvik::Features::Effects
