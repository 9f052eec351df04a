/*
 * Maps foliage ids to template paths and instancing flags. Load parses the settings into a list,
 * the constructor has OnEnable build both maps from it, and lookups by id read only the maps. A
 * template is fetched from its path at each request, not kept here.
 */
#include "src/environment/features/FoliageSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/PackagedFiles.h"
#include "src/environment/features/FeatureMappingSO.h"

namespace Talvik::Features::HoleMap {

engine::PrefabRef FoliageConfig::_prefabForDebugging() const { return FeatureMappingSO::LoadTemplate(_prefabPath); }

FoliageSO::FoliageSO(std::vector<FoliageConfig> foliage) : _foliage(std::move(foliage)) { OnEnable(); }

void FoliageSO::OnEnable() {
  _foliageMap.clear();
  _instancingMap.clear();
  for (const FoliageConfig& c : _foliage) {
    // When AddUnique refuses an entry the loop ends: the entries after it are added to neither
    // map, though Foliage() still lists them.
    if (!FeatureMappingSO::AddUnique(_foliageMap, c._id, c._prefabPath, "FoliageSO")) break;
    _instancingMap[c._id] = c._useInstancing;
  }
}

std::shared_ptr<FoliageSO> FoliageSO::Load(const std::string& path) {
  std::vector<FoliageConfig> list;
  try {
    const auto j = engine::JsonText::ParseTree(engine::PackagedFiles::ReadAllText(path));
    // _id and _prefabPath must be present, or at() throws; _useInstancing may be left out and is
    // then false.
    for (const auto& e : j.at("_foliage"))
      list.push_back({e.at("_id").get<int>(), e.value("_useInstancing", false), e.at("_prefabPath").get<std::string>()});
  } catch (const std::exception& e) {
    engine::Log::Error("FoliageSO not loaded from " + path + ": " + e.what());
    // Drops what was read before the failure: if the third of five entries is malformed, the table
    // ends up empty, not two long.
    list.clear();
  }
  return std::make_shared<FoliageSO>(std::move(list));
}

engine::PrefabRef FoliageSO::GetFoliageById(int id) const {
  auto it = _foliageMap.find(id);
  if (it == _foliageMap.end()) {
    engine::Log::Warning("Could not find foliage with ID " + std::to_string(id));
    return nullptr;
  }
  return FeatureMappingSO::LoadTemplate(it->second);
}

bool FoliageSO::UseInstancing(int id) const {
  auto it = _instancingMap.find(id);
  if (it == _instancingMap.end()) {
    engine::Log::Warning("Could not find foliage with ID " + std::to_string(id));
    return false;
  }
  return it->second;
}

}  // namespace Talvik::Features::HoleMap
