#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace Talvik::Features::HoleMap {

class BiomeArchetypeSO;

enum class MaterialType : std::int32_t {
  Green = 0,
  AdjGreen = 1,
  Fairway = 2,
  AdjFairway = 3,
  Bunker = 4,
  AdjBunker = 5,
  Rough = 6,
  Rough2 = 7,
};

class BaseBiomeOverride {
 public:
  virtual ~BaseBiomeOverride() = default;
  virtual void ApplyTo(BiomeArchetypeSO& archetype) const = 0;
};

// Replaces the terrain material named by type; a type outside the list changes nothing.
class BiomeMaterialOverride : public BaseBiomeOverride {
 public:
  MaterialType type = MaterialType::Green;
  std::shared_ptr<engine::Material> material;
  void ApplyTo(BiomeArchetypeSO& archetype) const override;
};

// A course's material replacements, applied in list order (a later one of the same type wins).
class BiomeOverridesSO {
 public:
  std::vector<BiomeMaterialOverride> _materialOverrides;
  void ApplyTo(BiomeArchetypeSO& archetype) const;
};

}  // namespace Talvik::Features::HoleMap
