/*
 * Reads id and path pairs from a JSON file and resolves rock ids to prefabs. Load hands the list
 * to the constructor, which calls OnEnable to build the lookup map that GetRockById searches.
 */
#include "src/environment/features/RocksSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/PackagedFiles.h"
#include "src/environment/features/FeatureMappingSO.h"

namespace Talvik::Features::HoleMap {

engine::PrefabRef RocksConfig::_prefabForDebugging() const { return FeatureMappingSO::LoadTemplate(_prefabPath); }

RocksSO::RocksSO(std::vector<RocksConfig> entries) : _rocks(std::move(entries)) { OnEnable(); }

// Rebuilds the map from the list. The first entry AddUnique refuses ends the loop, so later
// entries stay in Rocks() but cannot be found by id.
void RocksSO::OnEnable() {
  _rocksMap.clear();
  for (const RocksConfig& c : _rocks)
    if (!FeatureMappingSO::AddUnique(_rocksMap, c._id, c._prefabPath, "RocksSO")) break;
}

std::shared_ptr<RocksSO> RocksSO::Load(const std::string& path) {
  std::vector<RocksConfig> list;
  try {
    const auto j = engine::JsonText::ParseTree(engine::PackagedFiles::ReadAllText(path));
    for (const auto& e : j.at("_rocks")) list.push_back({e.at("_id").get<int>(), e.at("_prefabPath").get<std::string>()});
  } catch (const std::exception& e) {
    engine::Log::Error("RocksSO not loaded from " + path + ": " + e.what());
    // Drops entries read before the failure: if the third of three is malformed, the result is an
    // empty table, not two rocks.
    list.clear();
  }
  return std::make_shared<RocksSO>(std::move(list));
}

engine::PrefabRef RocksSO::GetRockById(int id) const {
  auto it = _rocksMap.find(id);
  if (it == _rocksMap.end()) {
    engine::Log::Warning("Could not find rock with ID " + std::to_string(id));
    return nullptr;
  }
  return FeatureMappingSO::LoadTemplate(it->second);
}

}  // namespace Talvik::Features::HoleMap
