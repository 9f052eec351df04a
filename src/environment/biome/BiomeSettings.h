#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "src/environment/biome/AmbientLightingOverride.h"
#include "src/environment/biome/BiomeMappingsSO.h"

namespace Talvik::Features::HoleMap {

// The biome settings assets, read from JSON under the packaged folder's "settings/".
// Names inside the files are exact; missing fields keep their defaults. A file that is
// missing or unusable is logged as an error and gives the built-in look instead.
class BiomeSettings {
 public:
  static constexpr const char* MappingsPath = "settings/BiomeMappingsSO.json";
  static constexpr const char* OverrideMappingsPath = "settings/BiomeOverrideMappingsSO.json";
  static constexpr const char* AmbientPresetPath = "settings/AmbientSHLightingPreset.json";

  BiomeSettings() = delete;

  static std::shared_ptr<BiomeMappingsSO> LoadBiomeMappings();
  static std::shared_ptr<BiomeOverrideMappingsSO> LoadOverrideMappings();
  static AmbientSHLightingPreset LoadAmbientPreset();

  // Raise nlohmann::json::exception or std::invalid_argument for data of the wrong shape.
  static std::shared_ptr<BiomeArchetypeSO> ReadArchetype(const nlohmann::json& json, const std::string& name);
  static std::shared_ptr<BiomeOverridesSO> ReadOverrides(const nlohmann::json& json);
  static std::shared_ptr<engine::Material> ReadMaterial(const nlohmann::json& json);
  // A grass-green look of flat colours, for a scene without settings files.
  static std::shared_ptr<BiomeArchetypeSO> BuiltInArchetype();
};

}  // namespace Talvik::Features::HoleMap
