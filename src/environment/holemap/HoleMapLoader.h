#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/io/ZipArchive.h"
#include "src/environment/biome/AmbientLightingOverride.h"
#include "src/environment/biome/BiomeMappingsSO.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HolemapInfo.h"

namespace Talvik::Features::HoleMap {

class TerrainMeshes;
class Features;
class BackplateLoader;
class DoglegLines;
class TeeBoxes;
class Pins;

// Turns a hole archive into the standing hole: records, biome look, terrain, features,
// backplate and layout, all inside LoadHole. The archive and its password are dropped on
// every way out of a load, an error included.
class HoleMapLoader : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.HoleMapLoader")
 public:
  enum class BiomeLoadMethod { UseJsonBiome = 0, Grassland = 1, Tropical = 2, Boreal = 3, Desert = 4, Savanna = 5 };

  static constexpr int OceanOverrideVersion = 2025;

  // Scene data.
  std::shared_ptr<const BiomeMappingsSO> _biomesMapping;
  std::shared_ptr<const BiomeOverrideMappingsSO> _overridesMapping;
  BiomeLoadMethod _biomeLoadMethod = BiomeLoadMethod::UseJsonBiome;
  AmbientSHLightingPreset _ambientLighting{};
  engine::Ref<TerrainMeshes> _terrain;
  engine::Ref<Features> _features;
  engine::Ref<BackplateLoader> _backplate;
  engine::Ref<DoglegLines> _doglegLines;
  engine::Ref<TeeBoxes> _teeBoxes;
  engine::Ref<Pins> _pins;
  // The archive's Draco entries are read ahead on the worker pool; the stages still take
  // them in their own order, so the result is that of a serial load.
  bool _parallelReading = true;

  HoleMapLoader();

  // Calls exactly one of the callbacks (either may be empty).
  void LoadHole(const std::string& holeUrl, const std::function<void()>& onHoleMapLoadingFinished,
                const std::function<void()>& onHoleMapLoadingFailed);
  void SetCurrentBiome(std::int32_t courseId, const std::string& biomeName);
  void ApplyHolemapInfoOverrides(const HolemapInfo& info);

  BiomeArchetypeSO* CurrentBiomeArchetype() const { return _currentBiomeArchetype.get(); }
  DoglegLines* GetDoglegLines() const;
  TeeBoxes* GetTeeBoxes() const;
  Pins* GetPins() const;
  TerrainMeshes* GetTerrain() const;
  Features* GetFeatures() const;

  // The records of the current load (none before one, or after records that failed).
  std::optional<HolemapInfo> holemapInfo;
  std::optional<HoleInfo> holeInfo;

  // The name BiomeLoadMethod forces, or none for UseJsonBiome.
  static const char* BiomeName(BiomeLoadMethod method);
  bool HoldsArchive() const { return _zipFile != nullptr; }

 private:
  // True when every stage succeeded.
  bool RunStages();
  void DropArchive();
  std::shared_ptr<BiomeArchetypeSO> _currentBiomeArchetype;
  std::unique_ptr<engine::ZipArchive> _zipFile;
};

}  // namespace Talvik::Features::HoleMap
