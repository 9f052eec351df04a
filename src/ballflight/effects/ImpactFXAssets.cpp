/*
 * Builds the data behind impact effects: burst prefabs from a constant table, two mixer groups,
 * and effect sets read from JSON and indexed by biome and course. RegisterTemplates and
 * AddMixerGroups need to run before LoadMappings, which looks prefabs up by path and groups by
 * name and stores what it finds at that moment. A template missing then leaves a warning and an
 * empty effect, and a missing group leaves a null pointer in each set.
 */
#include "src/ballflight/effects/ImpactFXAssets.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/JsonText.h"
#include "engine/io/PackagedFiles.h"
#include "engine/render/Material.h"
#include "src/ballflight/effects/ParticleSystemAutoDestroy.h"
#include "src/shared/settings/BiomeMapId.h"
#include "src/shared/settings/CourseMapId.h"

namespace Talvik::Features::Effects {

namespace {
// Each 0/1 pair gives the two ends of a MinMaxCurve for size, speed or lifetime.
struct Burst {
  const char* path;
  engine::Color color;
  int count;
  float size0, size1, speed0, speed1, life0, life1, gravity, spread;
};
// Dust and sand hang low and drift; splashes rise and fall; leaves flutter down slowly.
constexpr Burst kBursts[] = {
    {"Effects/Dust", {0.62f, 0.55f, 0.42f, 0.8f}, 24, 0.25f, 0.6f, 0.6f, 1.6f, 0.6f, 1.4f, 0.05f, 0.9f},
    {"Effects/ClubDust", {0.45f, 0.52f, 0.30f, 0.7f}, 16, 0.15f, 0.35f, 0.8f, 2.0f, 0.4f, 0.9f, 0.2f, 0.7f},
    {"Effects/SandSpray", {0.86f, 0.78f, 0.58f, 0.9f}, 40, 0.06f, 0.16f, 2.0f, 4.0f, 0.5f, 1.0f, 1.0f, 0.6f},
    {"Effects/WaterSplash", {0.85f, 0.92f, 1.0f, 0.75f}, 48, 0.08f, 0.22f, 3.0f, 5.5f, 0.5f, 1.1f, 1.0f, 0.35f},
    {"Effects/Leaves", {0.33f, 0.48f, 0.16f, 1.0f}, 14, 0.06f, 0.12f, 0.5f, 1.5f, 1.2f, 2.2f, 0.15f, 1.0f},
};

// An absent or non-string key gives null silently, since effects are optional. A path that is
// given but cannot be loaded also gives null, with a warning.
engine::PrefabRef Template(const nlohmann::json& j, const char* key) {
  if (!j.contains(key) || !j.at(key).is_string()) return nullptr;
  const std::string path = j.at(key).get<std::string>();
  auto prefab = engine::Resources::Load(path);
  if (!prefab) engine::Log::Warning("[ImpactFX] Effect template not found: " + path);
  return prefab;
}

std::shared_ptr<const engine::AudioClip> Sound(const nlohmann::json& j, const char* key) {
  if (!j.contains(key) || !j.at(key).is_string()) return nullptr;
  return engine::AudioClip::LoadPackaged(j.at(key).get<std::string>());
}

// Keeps the file's order, which matters because ImpactFXSO::FindGroup returns the first match for
// a surface. An entry of the wrong JSON type throws, and LoadMappings catches it.
std::vector<ImpactFXGroup> Groups(const nlohmann::json& j, const char* key) {
  std::vector<ImpactFXGroup> out;
  if (!j.contains(key)) return out;
  for (const auto& g : j.at(key)) {
    ImpactFXGroup group;
    group.name = g.value("name", "");
    const std::string type = g.value("TerrainType", "Unknown");
    bool known = false;
    // Matches the text against the enum names of values 0 to 11, so a terrain type numbered above
    // 11 has to raise this bound before files can name it.
    for (int t = 0; t <= 11; ++t)
      if (engine::EnumName(static_cast<Shared::TerrainType>(t)) == type) {
        group.TerrainType = static_cast<Shared::TerrainType>(t);
        known = true;
      }
    // An unknown surface drops just this entry; the other groups still load.
    if (!known) {
      engine::Log::Warning("[ImpactFX] Unknown terrain type in effect group: " + type);
      continue;
    }
    group.PFX = Template(g, "PFX");
    group.SFX = Sound(g, "SFX");
    out.push_back(std::move(group));
  }
  return out;
}
}  // namespace

void ImpactFXAssets::RegisterTemplates() {
  // Built on the first call and shared by all the templates. Being static, it can be used in the
  // callback below without a capture.
  static auto material = [] {
    auto m = std::make_shared<engine::Material>("Talvik/ParticleBillboard");
    m->SetRenderQueue(3000);  // transparent: drawn after the ground it floats over
    return m;
  }();
  for (const Burst& b : kBursts) {
    // Drops the 8 characters of "Effects/", so "Effects/Dust" is named "Dust". A path in the table
    // must keep that prefix length.
    std::string name = std::string(b.path).substr(8);
    engine::Resources::Register(b.path, name, [b](engine::GameObject& root) {
      auto* ps = root.AddComponent<engine::ParticleSystem>();
      ps->main.duration = 0.1f;
      ps->main.startColor = b.color;
      ps->main.startSize = engine::MinMaxCurve(b.size0, b.size1);
      ps->main.startSpeed = engine::MinMaxCurve(b.speed0, b.speed1);
      ps->main.startLifetime = engine::MinMaxCurve(b.life0, b.life1);
      ps->main.gravityModifier = b.gravity;
      ps->main.drag = 1.5f;
      ps->emission.burstCount = b.count;
      ps->shapeRadius = 0.15f;
      ps->emitSpread = b.spread;
      root.AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(material);
      root.AddComponent<Shared::ParticleSystemAutoDestroy>();
    });
  }
}

void ImpactFXAssets::AddMixerGroups(engine::AudioMixer& mixer) {
  // Picked before anything is added: on an empty mixer both groups get a null parent, instead of
  // the second nesting under the first.
  engine::AudioMixerGroup* parent = mixer.groups().empty() ? nullptr : mixer.groups().front().get();
  if (!mixer.FindGroup(BallImpactGroup)) mixer.AddGroup(BallImpactGroup, parent, "BallImpactVolume");
  if (!mixer.FindGroup(ClubHitGroup)) mixer.AddGroup(ClubHitGroup, parent, "ClubHitVolume");
}

// Works all or nothing: the sets are built first, then the default, biome and course entries are
// resolved against them by name. An exception at any step ends in the handler, which logs it and
// returns null.
std::shared_ptr<ImpactFXMappingsSO> ImpactFXAssets::LoadMappings(const engine::AudioMixer& mixer,
                                                                 const std::string& path) {
  try {
    const auto j = engine::JsonText::ParseTree(engine::PackagedFiles::ReadAllText(path));
    std::map<std::string, std::shared_ptr<ImpactFXSO>> sets;
    for (const auto& [name, s] : j.at("sets").items()) {
      auto set = std::make_shared<ImpactFXSO>();
      set->DefaultBallImpactPFX = Template(s, "DefaultBallImpactPFX");
      set->DefaultBallImpactSFX = Sound(s, "DefaultBallImpactSFX");
      set->BallImpactAudioMixerGroup = mixer.FindGroup(BallImpactGroup);
      set->SpecificBallImpacts = Groups(s, "SpecificBallImpacts");
      set->DefaultClubHitPFX = Template(s, "DefaultClubHitPFX");
      set->DefaultClubHitSFX = Sound(s, "DefaultClubHitSFX");
      set->ClubHitAudioMixerGroup = mixer.FindGroup(ClubHitGroup);
      set->SpecificClubHits = Groups(s, "SpecificClubHits");
      sets[name] = std::move(set);
    }
    // A mapping that names an undefined set throws, so one misspelt name rejects the whole file.
    // Entries naming the same set share one object.
    auto find = [&](const std::string& name) {
      auto it = sets.find(name);
      if (it == sets.end()) throw std::runtime_error("no effect set named " + name);
      return it->second;
    };
    auto out = std::make_shared<ImpactFXMappingsSO>();
    // Required here: without a "_default" string, loading fails. The two mapping sections below
    // may be absent and then count as empty.
    out->SetDefault(find(j.at("_default").get<std::string>()));
    const nlohmann::json biomes = j.value("_biomeMappings", nlohmann::json::object());
    const nlohmann::json courses = j.value("_courseMappings", nlohmann::json::object());
    for (const auto& [biome, name] : biomes.items())
      out->BiomeMappingsTable().Add(std::make_shared<const Shared::BiomeMapId>(biome), find(name.get<std::string>()));
    // Course keys are JSON strings holding integers, so "12" becomes id 12; text that does not
    // start with a number makes stoi throw.
    for (const auto& [id, name] : courses.items())
      out->CourseMappingsTable().Add(std::make_shared<const Shared::CourseMapId>(std::stoi(id)), find(name.get<std::string>()));
    return out;
  } catch (const std::exception& e) {
    engine::Log::Error("ImpactFXMappingsSO not loaded from " + path + ": " + e.what());
    return nullptr;
  }
}

}  // namespace Talvik::Features::Effects
