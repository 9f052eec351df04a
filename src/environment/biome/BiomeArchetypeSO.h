#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "src/environment/biome/HoleMapRenderSettings.h"
#include "src/environment/biome/HoleMapSunSettings.h"
#include "src/environment/biome/PostProcessVolume.h"
#include "src/environment/layout/Backplates.h"
#include "src/environment/terrain/TerrainMaterials.h"

namespace Talvik::Features::HoleMap {

class HoleMap;
class BiomeOverridesSO;

// Ocean and beach materials that replace the biome's own for oceans of newer holes.
struct OceanCliffOverrides {
  std::shared_ptr<engine::Material> OceanMaterial2025;
  std::shared_ptr<engine::Material> BeachMaterial2025;
};

// The whole look of one biome. Copies share the materials and templates (they are assets),
// so replacing one in a copy never changes the mapped asset.
class BiomeArchetypeSO {
 public:
  HoleMapRenderSettings _holeMapRenderSettings;
  HoleMapSunSettings _holeMapSunSettings;
  std::shared_ptr<const PostProcessProfile> _postProcessProfile;
  std::shared_ptr<AmbientLayersSO> _ambientLayersSO;
  TerrainMaterials _materials;
  OceanCliffOverrides _oceanCliffOverrides;
  Backplates _backplates;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const TerrainMaterials& Materials() const { return _materials; }
  TerrainMaterials& MutableMaterials() { return _materials; }
  const OceanCliffOverrides& GetOceanCliffOverrides() const { return _oceanCliffOverrides; }
  const Backplates& GetBackplates() const { return _backplates; }

  // Every field of other except the name.
  void CopyFieldsFrom(const BiomeArchetypeSO& other);

  // Render settings, sun, post-processing profile, ambient sound layers, in that order.
  void ApplyBiomeSettings(HoleMap& holeMap) const;
  void ApplyBiomeOverrides(const BiomeOverridesSO& overrides);

 private:
  std::string _name;
};

}  // namespace Talvik::Features::HoleMap
