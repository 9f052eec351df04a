/*
 * Reads biome looks, course material overrides and the ambient light preset from packaged JSON.
 * The Read functions build one object from parsed JSON and throw on malformed data.
 * LoadBiomeMappings, LoadOverrideMappings and LoadAmbientPreset run them inside Guarded, which
 * logs the exception and returns an empty value that they turn into a fallback. One bad entry
 * therefore fails its whole mapping set, but none of the three returns null.
 */
#include "src/environment/biome/BiomeSettings.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/PackagedFiles.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Talvik::Features::HoleMap {
namespace {

using nlohmann::json;

// Without a fourth number alpha is 1, so [0.2, 0.4, 0.1] is opaque.
engine::Color ReadColor(const json& j) {
  if (!j.is_array() || j.size() < 3 || j.size() > 4) throw std::invalid_argument("a colour is 3 or 4 numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

// Has no default for a missing number, unlike a colour's alpha.
engine::Vector4 ReadVector4(const json& j) {
  if (!j.is_array() || j.size() != 4) throw std::invalid_argument("a vector is 4 numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// A missing or null key leaves out untouched, so the initial values of the target struct act as
// the defaults. A string where a number is expected still throws.
template <class T>
void Field(const json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it != j.end() && !it->is_null()) out = it->get<T>();
}

void ColorField(const json& j, const char* name, engine::Color& out) {
  auto it = j.find(name);
  if (it != j.end() && !it->is_null()) out = ReadColor(*it);
}

// Unlike Field, a missing or null key gives null, so assigning the result clears whatever the
// target held.
std::shared_ptr<engine::Material> MaterialField(const json& j, const char* name) {
  auto it = j.find(name);
  return it == j.end() || it->is_null() ? nullptr : BiomeSettings::ReadMaterial(*it);
}

// Names are file names under settings/: nothing that could leave that folder.
std::string AssetName(const json& j) {
  std::string name = j.get<std::string>();
  // Slashes and dots fall outside the list, so "../x" throws while "links_2" passes. Callers add
  // the folder and the .json extension themselves.
  if (name.empty() || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") !=
                          std::string::npos)
    throw std::invalid_argument("asset name \"" + name + "\" is not a plain name");
  return name;
}

json ReadPackagedJson(const std::string& path) {
  return engine::JsonText::ParseTree(engine::PackagedFiles::ReadAllText(path));
}

// A backplate template: its mesh comes from the archive, its look from the biome.
engine::PrefabRef BackplateTemplate(const std::string& name, std::shared_ptr<engine::Material> material) {
  // The lambda holds its own shared_ptr, which keeps the material alive for as long as the
  // template can still build objects.
  return engine::MakePrefab(name, [material](engine::GameObject& root) {
    root.AddComponent<engine::MeshFilter>();
    root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  });
}

void ReadBackplates(const json& j, Backplates& b) {
  Field(j, "MediumTerrainHeight", b.MediumTerrainHeight);
  Field(j, "HighTerrainHeight", b.HighTerrainHeight);
  std::shared_ptr<engine::Material> material = MaterialField(j, "material");
  // Without a material no templates are set, but the heights read above still count.
  if (!material) return;
  b.BackplatePrefabHighA = BackplateTemplate("BackplateHighA", material);
  b.BackplatePrefabHighB = BackplateTemplate("BackplateHighB", material);
  b.BackplatePrefabMediumA = BackplateTemplate("BackplateMediumA", material);
  b.BackplatePrefabMediumB = BackplateTemplate("BackplateMediumB", material);
  b.BackplatePrefabLowA = BackplateTemplate("BackplateLowA", material);
  b.BackplatePrefabLowB = BackplateTemplate("BackplateLowB", material);
}

// The name goes straight into the path, so it must have passed AssetName first.
std::shared_ptr<BiomeArchetypeSO> LoadArchetypeFile(const std::string& name) {
  return BiomeSettings::ReadArchetype(ReadPackagedJson("settings/biomes/" + name + ".json"), name);
}

// The return type follows the callback, and {} is its empty value on failure: null for a
// shared_ptr, nullopt for an optional. Only exceptions derived from std::exception are caught.
template <class F>
auto Guarded(const char* what, F&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to read ") + what + ": " + e.what());
    return {};
  }
}

}  // namespace

// Only the shader is required; at throws without it. The other keys are tested for presence, not
// for null, so an explicit null for name, color or renderQueue throws as well.
std::shared_ptr<engine::Material> BiomeSettings::ReadMaterial(const json& j) {
  auto m = std::make_shared<engine::Material>(j.at("shader").get<std::string>());
  if (auto it = j.find("name"); it != j.end()) m->SetName(it->get<std::string>());
  if (auto it = j.find("color"); it != j.end()) m->SetColor("_Color", ReadColor(*it));
  if (auto it = j.find("renderQueue"); it != j.end()) m->SetRenderQueue(it->get<int>());
  if (auto it = j.find("floats"); it != j.end())
    for (const auto& [k, v] : it->items()) m->SetFloat(k, v.get<float>());
  // Runs after the single color, so a "_Color" entry in this table wins over it.
  if (auto it = j.find("colors"); it != j.end())
    for (const auto& [k, v] : it->items()) m->SetColor(k, ReadColor(v));
  return m;
}

std::shared_ptr<BiomeArchetypeSO> BiomeSettings::ReadArchetype(const json& j, const std::string& name) {
  // find on JSON that is not an object just returns end, so without this check an array or a
  // number would pass as a look made of defaults.
  if (!j.is_object()) throw std::invalid_argument("a biome look is an object");
  auto a = std::make_shared<BiomeArchetypeSO>();
  a->SetName(name);
  if (auto it = j.find("_holeMapRenderSettings"); it != j.end()) {
    HoleMapRenderSettings& r = a->_holeMapRenderSettings;
    r._skyboxMat = MaterialField(*it, "_skyboxMat");
    ColorField(*it, "_realtimeShadowColor", r._realtimeShadowColor);
    ColorField(*it, "_fogColor", r._fogColor);
    Field(*it, "_fogDensity", r._fogDensity);
    Field(*it, "_blobShadowStrength", r._blobShadowStrength);
    Field(*it, "_directShadowStrength", r._directShadowStrength);
    ColorField(*it, "_shadowTint", r._shadowTint);
    Field(*it, "fog", r.fog);
    // The enums are read as plain integers so that their range can be checked before the cast.
    // They start from the current values, so absent keys keep the defaults, while a fogMode of 4
    // rejects the whole look.
    int fogMode = static_cast<int>(r.fogMode), reflectionSource = static_cast<int>(r.reflectionSource);
    Field(*it, "fogMode", fogMode);
    Field(*it, "reflectionSource", reflectionSource);
    if (fogMode < 1 || fogMode > 3) throw std::invalid_argument("fogMode is 1, 2 or 3");
    if (reflectionSource < 0 || reflectionSource > 1) throw std::invalid_argument("reflectionSource is 0 or 1");
    r.fogMode = static_cast<engine::FogMode>(fogMode);
    r.reflectionSource = static_cast<engine::DefaultReflectionMode>(reflectionSource);
    Field(*it, "reflectionResolution", r.reflectionResolution);
    Field(*it, "reflectionIntensityMultiplier", r.reflectionIntensityMultiplier);
    Field(*it, "reflectionBounces", r.reflectionBounces);
    Field(*it, "haloStrength", r.haloStrength);
    Field(*it, "flareFadeSpeed", r.flareFadeSpeed);
    Field(*it, "flareStrength", r.flareStrength);
  }
  if (auto it = j.find("_holeMapSunSettings"); it != j.end()) {
    HoleMapSunSettings& s = a->_holeMapSunSettings;
    ColorField(*it, "_sunColor", s._sunColor);
    Field(*it, "_sunIntensity", s._sunIntensity);
    Field(*it, "_sunPitch", s._sunPitch);
    Field(*it, "_maxRandomAngle", s._maxRandomAngle);
    Field(*it, "_sunRotationOffset", s._sunRotationOffset);
    Field(*it, "_applyRandomDirection", s._applyRandomDirection);
  }
  if (auto it = j.find("_postProcessProfile"); it != j.end() && !it->is_null())
    a->_postProcessProfile = std::make_shared<engine::PostProcessProfile>(it->get<std::string>());
  if (auto it = j.find("_materials"); it != j.end()) {
    TerrainMaterials& m = a->_materials;
    // Pairs each key with the address of its slot, so one loop can read, assign and name them. A
    // terrain material without an entry here is not read from the file.
    const std::pair<const char*, TerrainMaterials::MaterialRef*> slots[] = {
        {"Rough", &m.Rough},         {"Teebox", &m.Teebox},         {"Fairway", &m.Fairway},
        {"Green", &m.Green},         {"Bunker", &m.Bunker},         {"CartPath", &m.CartPath},
        {"Rough2", &m.Rough2},       {"Lake", &m.Lake},             {"Stream", &m.Stream},
        {"Ocean", &m.Ocean},         {"Beach", &m.Beach},           {"UnderWater", &m.UnderWater},
        {"UnderOcean", &m.UnderOcean}, {"AdjGreen", &m.AdjGreen},   {"AdjBunker", &m.AdjBunker},
        {"AdjFairway", &m.AdjFairway}, {"AdjTeebox", &m.AdjTeebox}, {"Bridge", &m.Bridge},
        {"Cliff", &m.Cliff},         {"InlandCliff", &m.InlandCliff}};
    // Once the section exists, a slot whose key is absent is set to null.
    for (auto [key, slot] : slots) {
      *slot = MaterialField(*it, key);
      // A material takes its shader's name when made; one the file does not name is named by
      // its slot, which the impact surface detection reads.
      if (*slot && ((*slot)->name().empty() || (*slot)->name() == (*slot)->shaderName())) (*slot)->SetName(key);
    }
  }
  if (auto it = j.find("_oceanCliffOverrides"); it != j.end()) {
    a->_oceanCliffOverrides.OceanMaterial2025 = MaterialField(*it, "OceanMaterial2025");
    a->_oceanCliffOverrides.BeachMaterial2025 = MaterialField(*it, "BeachMaterial2025");
  }
  if (auto it = j.find("_backplates"); it != j.end()) ReadBackplates(*it, a->_backplates);
  return a;
}

std::shared_ptr<BiomeOverridesSO> BiomeSettings::ReadOverrides(const json& j) {
  auto o = std::make_shared<BiomeOverridesSO>();
  // The list is required: at throws without it, although it may be empty.
  for (const json& entry : j.at("_materialOverrides")) {
    BiomeMaterialOverride mo;
    // Numbers outside the enum are kept here and ignored when the override is applied.
    mo.type = static_cast<MaterialType>(entry.at("type").get<std::int32_t>());
    // A missing material is stored as null, and applying that entry empties the terrain slot.
    mo.material = MaterialField(entry, "material");
    o->_materialOverrides.push_back(std::move(mo));
  }
  return o;
}

// Fills the course table, the biome table and the default in turn. An exception in any of them
// discards the lot, and the result then holds only the built-in look as its default.
std::shared_ptr<BiomeMappingsSO> BiomeSettings::LoadBiomeMappings() {
  auto mappings = Guarded("the biome mappings", [] {
    const json j = ReadPackagedJson(MappingsPath);
    auto out = std::make_shared<BiomeMappingsSO>();
    // Caches looks by name for this load, so each file is read once. Two courses that both name
    // "links" share one archetype, and a change made through one shows in the other.
    std::map<std::string, std::shared_ptr<BiomeArchetypeSO>> loaded;
    auto archetype = [&](const json& nameJson) {
      const std::string name = AssetName(nameJson);
      auto& slot = loaded[name];
      // slot refers into the map, so this assignment also fills the cache for later mappings.
      if (!slot) slot = LoadArchetypeFile(name);
      return slot;
    };
    // JSON keys are strings, so course ids go through stoi: "12" becomes 12, while "abc" throws
    // and fails the whole load.
    if (auto it = j.find("_courseMappings"); it != j.end())
      for (const auto& [id, name] : it->items())
        out->CourseMappingsTable().Add(std::make_shared<const Shared::CourseMapId>(std::stoi(id)), archetype(name));
    if (auto it = j.find("_biomeMappings"); it != j.end())
      for (const auto& [biome, name] : it->items())
        out->BiomeMappingsTable().Add(std::make_shared<const Shared::BiomeMapId>(biome), archetype(name));
    // Required, unlike the two tables: without a default the file is rejected and the built-in
    // look is used.
    out->SetDefault(archetype(j.at("_default")));
    return out;
  });
  if (mappings) return mappings;
  mappings = std::make_shared<BiomeMappingsSO>();
  mappings->SetDefault(BuiltInArchetype());
  return mappings;
}

// There is no cache here, so two courses naming the same file get separate override objects.
std::shared_ptr<BiomeOverrideMappingsSO> BiomeSettings::LoadOverrideMappings() {
  auto mappings = Guarded("the biome override mappings", [] {
    const json j = ReadPackagedJson(OverrideMappingsPath);
    auto out = std::make_shared<BiomeOverrideMappingsSO>();
    auto overrides = [](const json& nameJson) {
      return ReadOverrides(ReadPackagedJson("settings/biomeoverrides/" + AssetName(nameJson) + ".json"));
    };
    if (auto it = j.find("_courseMappings"); it != j.end())
      for (const auto& [id, name] : it->items())
        out->CourseMappingsTable().Add(std::make_shared<const Shared::CourseMapId>(std::stoi(id)), overrides(name));
    // No default is a normal case: it means no overrides for courses outside the table.
    if (auto it = j.find("_default"); it != j.end() && !it->is_null()) out->SetDefault(overrides(*it));
    return out;
  });
  // An empty mapping object stands in for a failed read, so callers need no null check.
  return mappings ? mappings : std::make_shared<BiomeOverrideMappingsSO>();
}

AmbientSHLightingPreset BiomeSettings::LoadAmbientPreset() {
  AmbientSHLightingPreset preset{};
  // The optional tells a failed read from a preset of zeros. The vectors are gathered in a local
  // first, so a missing one leaves the returned preset all zeros, not half filled.
  auto read = Guarded("the ambient light preset", [] {
    const json j = ReadPackagedJson(AmbientPresetPath);
    AmbientSHLightingPreset p{};
    p.SHAr = ReadVector4(j.at("SHAr"));
    p.SHAg = ReadVector4(j.at("SHAg"));
    p.SHAb = ReadVector4(j.at("SHAb"));
    p.SHBr = ReadVector4(j.at("SHBr"));
    p.SHBg = ReadVector4(j.at("SHBg"));
    p.SHBb = ReadVector4(j.at("SHBb"));
    p.SHC = ReadVector4(j.at("SHC"));
    return std::optional<AmbientSHLightingPreset>(p);
  });
  if (read) preset = *read;
  return preset;
}

// Reads no files, so it still works when the packaged settings cannot be loaded. Only these five
// surfaces get a material; the remaining slots and the backplates keep their defaults.
std::shared_ptr<BiomeArchetypeSO> BiomeSettings::BuiltInArchetype() {
  auto a = std::make_shared<BiomeArchetypeSO>();
  a->SetName("BuiltIn");
  auto flat = [](const char* name, engine::Color c) {
    auto m = std::make_shared<engine::Material>("Talvik/Terrain");
    // The names match the slot keys in ReadArchetype, because impact surface detection reads them.
    m->SetName(name);
    m->SetColor("_Color", c);
    return m;
  };
  TerrainMaterials& m = a->_materials;
  m.Rough = flat("Rough", {0.13f, 0.26f, 0.07f});
  m.Fairway = flat("Fairway", {0.34f, 0.60f, 0.17f});
  m.Teebox = flat("Teebox", {0.40f, 0.66f, 0.24f});
  m.Green = flat("Green", {0.48f, 0.86f, 0.38f});
  m.Bunker = flat("Bunker", {0.92f, 0.84f, 0.64f});
  return a;
}

}  // namespace Talvik::Features::HoleMap
