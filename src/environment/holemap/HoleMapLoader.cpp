/*
 * Loads one hole from its archive in a single call: LoadHole unpacks the two records, RunStages
 * builds the hole from them, and a callback reports the outcome. The biome look is a working copy
 * that is refilled on each load and then changed in layers, so SetCurrentBiome has to come before
 * ApplyHolemapInfoOverrides, and both before the stages that read its materials. The archive sits
 * in _zipFile only while a load runs and is gone before a callback is called.
 */
#include "src/environment/holemap/HoleMapLoader.h"

#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "src/environment/features/Features.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/environment/layout/BackplateLoader.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/shared/render/RenderTexturePool.h"
#include "src/shared/util/EntryPrefetch.h"
#include "src/shared/util/ExceptionText.h"

namespace Talvik::Features::HoleMap {

// The working copy is made once and refilled in place, so a pointer from CurrentBiomeArchetype
// holds across loads, though its contents change.
HoleMapLoader::HoleMapLoader() : _currentBiomeArchetype(std::make_shared<BiomeArchetypeSO>()) {}

const char* HoleMapLoader::BiomeName(BiomeLoadMethod method) {
  switch (method) {
    case BiomeLoadMethod::Grassland: return "Grassland";
    case BiomeLoadMethod::Tropical: return "Tropical";
    case BiomeLoadMethod::Boreal: return "Boreal";
    case BiomeLoadMethod::Desert: return "Desert";
    case BiomeLoadMethod::Savanna: return "Savanna";
    // UseJsonBiome lands here, and RunStages then takes the biome named in the hole record.
    default: return nullptr;
  }
}

void HoleMapLoader::LoadHole(const std::string& holeUrl, const std::function<void()>& onFinished,
                             const std::function<void()>& onFailed) {
  // Comes before the archive is opened, so the textures go back even when the load then fails.
  Shared::RenderTexturePool::ReturnAllActiveTextures();
  bool succeeded = false;
  try {
    // The bindings hide the members of the same names, hence this-> below. Passing false keeps the
    // password, which the stages still need to read entries.
    auto [holemapInfo, holeInfo] = HoleMapUtil::UnpackHoleZipFile(holeUrl, _zipFile, false);
    this->holemapInfo = std::move(holemapInfo);
    this->holeInfo = std::move(holeInfo);
    // A missing record is a failure without an exception; the unpack has already logged the
    // reason.
    if (!this->holemapInfo || !this->holeInfo) {
      this->holemapInfo.reset();
      this->holeInfo.reset();
      DropArchive();
      if (onFailed) onFailed();
      return;
    }
    succeeded = RunStages();
  } catch (const std::exception& e) {
    engine::Log::Error("Failed to load hole " + holeUrl + ": " + Shared::ExceptionText(e));
    DropArchive();
    if (onFailed) onFailed();
    return;
  } catch (...) {
    engine::Log::Error("Failed to load hole " + holeUrl + ": unknown error");
    DropArchive();
    if (onFailed) onFailed();
    return;
  }
  // Comes before the callbacks, so HoldsArchive is already false when a listener runs.
  DropArchive();
  if (succeeded) {
    if (onFinished) onFinished();
  } else if (onFailed) {
    onFailed();
  }
}

// A stage that returns false does not stop the later ones; only an exception does. A component
// that is not set counts as loaded. With terrain true, features false and backplate true, the
// layout is still initialised and the result is false.
bool HoleMapLoader::RunStages() {
  const char* forced = BiomeName(_biomeLoadMethod);
  SetCurrentBiome(holeInfo->GlobalId, forced ? std::string(forced) : holeInfo->Biome);
  // Must follow SetCurrentBiome, whose copy would overwrite the materials set here.
  ApplyHolemapInfoOverrides(*holemapInfo);
  AmbientLightingOverride::ApplyToAmbientProbe(_ambientLighting);

  bool terrainLoaded = true, featuresLoaded = true, backplateLoaded = true;
  {
    // Reads ahead only while the stages that read Draco entries run; it ends (waiting for
    // reads under way) before the layout, and before the archive goes.
    std::optional<Shared::EntryPrefetch> readAhead;
    // With _parallelReading off this stays empty and the stages run without read-ahead.
    if (_parallelReading) readAhead.emplace(*_zipFile, Shared::EntryPrefetch::DracoEntries(*_zipFile));
    const BiomeArchetypeSO& look = *_currentBiomeArchetype;
    if (TerrainMeshes* terrain = _terrain.get()) terrainLoaded = terrain->LoadTerrain(*_zipFile, look.Materials());
    if (auto* features = _features.get()) featuresLoaded = features->LoadFeatures(*_zipFile);
    if (BackplateLoader* backplate = _backplate.get())
      backplateLoaded = backplate->LoadBackplate(*_zipFile, look.GetBackplates(), &*holemapInfo);
  }

  holeInfo->PostAssetLoadValidation();
  if (auto* lines = _doglegLines.get()) lines->Initialize(*holeInfo);
  if (auto* tees = _teeBoxes.get()) tees->Initialize(*holeInfo);
  // Pins are initialised from the dogleg lines, so the lines go first; without lines the pins are
  // left alone.
  if (auto* pins = _pins.get()) {
    if (auto* lines = _doglegLines.get()) pins->Initialize(*lines);
  }
  return terrainLoaded && featuresLoaded && backplateLoaded;
}

void HoleMapLoader::DropArchive() {
  if (_zipFile) _zipFile->ClearPassword();
  // The reset comes before the trim, which can only hand back memory that is already free.
  _zipFile.reset();
#if defined(__GLIBC__)
  // The decoded archive data should not linger into play.
  malloc_trim(0);
#endif
}

void HoleMapLoader::SetCurrentBiome(std::int32_t courseId, const std::string& biomeName) {
  // Gives the reference below an empty pointer to bind to when no mapping is set.
  static const std::shared_ptr<BiomeArchetypeSO> none;
  const std::shared_ptr<BiomeArchetypeSO>& configuration =
      _biomesMapping ? _biomesMapping->GetConfiguration(courseId, biomeName) : none;
  static const std::shared_ptr<BiomeOverridesSO> noOverrides;
  const std::shared_ptr<BiomeOverridesSO>& overrides =
      _overridesMapping ? _overridesMapping->GetConfiguration(courseId) : noOverrides;
  // Every load starts from a clean copy; the mapped asset itself never changes.
  if (configuration) {
    _currentBiomeArchetype->CopyFieldsFrom(*configuration);
  } else {
    // Without a configuration the look goes back to defaults, so nothing of the previous hole's
    // biome carries over.
    _currentBiomeArchetype->CopyFieldsFrom(BiomeArchetypeSO());
  }
  // Overrides go on after the copy, which would otherwise wipe them out.
  if (overrides) _currentBiomeArchetype->ApplyBiomeOverrides(*overrides);
  _currentBiomeArchetype->SetName(configuration ? configuration->name() : std::string());
}

// An OceanVersion of 2024 returns early and keeps the biome's own materials; 2025 or above swaps
// both. The replacements come from the current look, so biome overrides applied earlier are taken
// into account.
void HoleMapLoader::ApplyHolemapInfoOverrides(const HolemapInfo& info) {
  if (info.OceanVersion < OceanOverrideVersion) return;
  TerrainMaterials& m = _currentBiomeArchetype->MutableMaterials();
  m.Ocean = _currentBiomeArchetype->GetOceanCliffOverrides().OceanMaterial2025;
  m.Beach = _currentBiomeArchetype->GetOceanCliffOverrides().BeachMaterial2025;
}

// These getters are defined here because the header only forward-declares the component types.
DoglegLines* HoleMapLoader::GetDoglegLines() const { return _doglegLines.get(); }
TeeBoxes* HoleMapLoader::GetTeeBoxes() const { return _teeBoxes.get(); }
Pins* HoleMapLoader::GetPins() const { return _pins.get(); }
TerrainMeshes* HoleMapLoader::GetTerrain() const { return _terrain.get(); }
Features* HoleMapLoader::GetFeatures() const { return _features.get(); }

}  // namespace Talvik::Features::HoleMap
