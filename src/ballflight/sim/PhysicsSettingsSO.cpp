/*
 * Turns the JSON settings text into a PhysicsSettingsSO and answers surface lookups by tag.
 * FromJson parses into a plain asset struct, resolves layer names to bit masks, rejects repeated
 * tags, and only then moves the rows over and builds their engine materials. Lookups go through a
 * tag map built on first use, which points into the settings' own row list. Default loads the
 * built-in text once and keeps the result.
 */
#include "src/ballflight/sim/PhysicsSettingsSO.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/JsonExactReader.h"
#include "settings/PhysicsSettingsSOJson.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Features::ShotSim {
namespace {

// The asset as stored: layer masks as lists of layer names.
struct PhysicsSettingsAsset {
  std::vector<std::string> BallInteractionLayers;
  std::vector<std::string> TalvikPhysicsTerrainLayer;
  std::vector<std::string> CarryEndingLayers;
  std::vector<SurfaceProperties> SurfacePropertiesList;
  SurfaceProperties DefaultSurfaceProperties;
  TALVIK_JSON_FIELDS(PhysicsSettingsAsset, BallInteractionLayers, TalvikPhysicsTerrainLayer, CarryEndingLayers,
                     SurfacePropertiesList, DefaultSurfaceProperties)
};

// Sets one bit per named layer: layers 3 and 5 give 8 + 32 = 40, and an empty list gives 0. The
// mask is written only if every name resolves.
bool MaskOf(const std::vector<std::string>& names, engine::LayerMask& mask) {
  std::int32_t value = 0;
  for (const std::string& name : names) {
    const int layer = engine::LayerMask::NameToLayer(name);
    if (layer < 0) {
      engine::Log::Error("Physics settings name an unknown layer: " + name);
      return false;
    }
    value |= 1 << layer;
  }
  mask = value;
  return true;
}

// Each row gets a material object of its own, named after its tag.
void MakeMaterial(SurfaceProperties& row) {
  auto material = std::make_shared<engine::PhysicsMaterial>();
  material->name = row.TagName;
  material->dynamicFriction = row.Material.dynamicFriction;
  material->staticFriction = row.Material.staticFriction;
  material->bounciness = row.Material.bounciness;
  row.PhysicsMaterial = std::move(material);
}

}  // namespace

// The map holds pointers into SurfacePropertiesList, so the list must be complete before the first
// lookup and must not change afterwards.
const PhysicsSettingsSO::SurfaceMap& PhysicsSettingsSO::SurfaceProperties() const {
  if (!_surfaceProperties) {
    _surfaceProperties.emplace();
    for (const auto& row : SurfacePropertiesList) _surfaceProperties->emplace(row.TagName, &row);
  }
  return *_surfaceProperties;
}

const ShotSim::SurfaceProperties& PhysicsSettingsSO::GetSurfacePropertiesByTagName(std::string_view tagName) const {
  const SurfaceMap& map = SurfaceProperties();
  auto it = map.find(tagName);
  // An unlisted tag gets the default row. The reference points into this object and lives no
  // longer than it does.
  return it == map.end() ? DefaultSurfaceProperties : *it->second;
}

std::unique_ptr<PhysicsSettingsSO> PhysicsSettingsSO::FromJson(std::string_view text) {
  std::optional<PhysicsSettingsAsset> asset;
  try {
    asset = engine::JsonExactReader::Read<PhysicsSettingsAsset>(text);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Physics settings are not readable: ") + e.what());
    return nullptr;
  }
  if (!asset) {
    engine::Log::Error("Physics settings are empty.");
    return nullptr;
  }
  // Must come before the masks, which look layers up by name.
  Shared::Layers::InstallProjectLayers();
  auto settings = std::make_unique<PhysicsSettingsSO>();
  if (!MaskOf(asset->BallInteractionLayers, settings->BallInteractionLayers) ||
      !MaskOf(asset->TalvikPhysicsTerrainLayer, settings->TalvikPhysicsTerrainLayer) ||
      !MaskOf(asset->CarryEndingLayers, settings->CarryEndingLayers))
    return nullptr;
  // Compares each row with the ones before it, while the asset still owns the list. The default
  // row's tag is not compared.
  for (std::size_t i = 0; i < asset->SurfacePropertiesList.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (asset->SurfacePropertiesList[i].TagName == asset->SurfacePropertiesList[j].TagName) {
        engine::Log::Error("Physics settings repeat the surface tag " + asset->SurfacePropertiesList[i].TagName);
        return nullptr;
      }
  settings->SurfacePropertiesList = std::move(asset->SurfacePropertiesList);
  settings->DefaultSurfaceProperties = std::move(asset->DefaultSurfaceProperties);
  // Materials are built once the rows are in their final place.
  for (auto& row : settings->SurfacePropertiesList) MakeMaterial(row);
  MakeMaterial(settings->DefaultSurfaceProperties);
  return settings;
}

PhysicsSettingsSO* PhysicsSettingsSO::Default() {
  // Parsed on the first call only. A failed load is kept too, so later calls return null without
  // trying again. Callers get a pointer they do not own.
  static std::unique_ptr<PhysicsSettingsSO> asset = FromJson(kPhysicsSettingsSOJson);
  return asset.get();
}

}  // namespace Talvik::Features::ShotSim
