/*
 * Applies a biome's look to the scene and swaps terrain materials for a course. Overrides write
 * straight into the archetype they are given, so to keep a mapped asset unchanged, apply them to a
 * copy made with CopyFieldsFrom.
 */
#include "src/environment/biome/BiomeArchetypeSO.h"

#include "engine/core/Log.h"
#include "src/environment/biome/BiomeOverridesSO.h"
#include "src/environment/holemap/HoleMap.h"

namespace Talvik::Features::HoleMap {

void BiomeArchetypeSO::CopyFieldsFrom(const BiomeArchetypeSO& other) {
  // Moved out first, because the whole-object assignment below overwrites the name.
  std::string name = std::move(_name);
  *this = other;
  _name = std::move(name);
}

void BiomeArchetypeSO::ApplyBiomeSettings(HoleMap& holeMap) const {
  _holeMapRenderSettings.ApplySettings();
  _holeMapSunSettings.ApplySettings(holeMap);
  // Assigned even when null, so the profile of an earlier biome does not linger.
  if (PostProcessVolume* volume = holeMap.PostProcessVolume()) volume->sharedProfile = _postProcessProfile;
  if (_ambientLayersSO) {
    _ambientLayersSO->Initialize();
  } else {
    engine::Log::Warning("No AmbientLayersSO assigned to " + _name);
  }
}

void BiomeArchetypeSO::ApplyBiomeOverrides(const BiomeOverridesSO& overrides) { overrides.ApplyTo(*this); }

void BiomeMaterialOverride::ApplyTo(BiomeArchetypeSO& archetype) const {
  TerrainMaterials& m = archetype.MutableMaterials();
  switch (type) {
    case MaterialType::Green: m.Green = material; break;
    case MaterialType::AdjGreen: m.AdjGreen = material; break;
    case MaterialType::Fairway: m.Fairway = material; break;
    case MaterialType::AdjFairway: m.AdjFairway = material; break;
    case MaterialType::Bunker: m.Bunker = material; break;
    case MaterialType::AdjBunker: m.AdjBunker = material; break;
    case MaterialType::Rough: m.Rough = material; break;
    case MaterialType::Rough2: m.Rough2 = material; break;
    // BiomeSettings casts the type from a plain integer, so values outside the enum can arrive
    // here.
    default: break;
  }
}

void BiomeOverridesSO::ApplyTo(BiomeArchetypeSO& archetype) const {
  for (const BiomeMaterialOverride& o : _materialOverrides) o.ApplyTo(archetype);
}

}  // namespace Talvik::Features::HoleMap
