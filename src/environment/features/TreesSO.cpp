/*
 * Loads the tree mapping from packaged JSON and resolves an id and a tier to a prefab. Load parses
 * the entries into a list, the constructor calls OnEnable to index them by id, and lookups then
 * read that index alone. The index holds copies, so a changed list shows in lookups only after
 * OnEnable has run again.
 */
#include "src/environment/features/TreesSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/PackagedFiles.h"
#include "src/environment/features/FeatureMappingSO.h"

namespace Talvik::Features::HoleMap {

engine::PrefabRef Tree::_prefabTier1ForDebugging() const { return FeatureMappingSO::LoadTemplate(_prefabTier1Path); }
engine::PrefabRef Tree::_prefabTier2ForDebugging() const { return FeatureMappingSO::LoadTemplate(_prefabTier2Path); }
engine::PrefabRef Tree::_prefabTier3ForDebugging() const { return FeatureMappingSO::LoadTemplate(_prefabTier3Path); }
engine::PrefabRef Tree::_prefabTier4ForDebugging() const { return FeatureMappingSO::LoadTemplate(_prefabTier4Path); }

TreesSO::TreesSO(std::vector<Tree> trees) : _trees(std::move(trees)) { OnEnable(); }

void TreesSO::OnEnable() {
  _treeMap.clear();
  for (const Tree& t : _trees) {
    // emplace keeps the first entry of an id, and a repeat ends the indexing: ids 3, 5, 3, 7 leave
    // 3 and 5 in the map.
    if (!_treeMap.emplace(t._treeId, t).second) {
      engine::Log::Error("TreesSO: duplicate id " + std::to_string(t._treeId));
      break;
    }
  }
}

std::shared_ptr<TreesSO> TreesSO::Load(const std::string& path) {
  std::vector<Tree> list;
  try {
    const auto j = engine::JsonText::ParseTree(engine::PackagedFiles::ReadAllText(path));
    for (const auto& e : j.at("_trees"))
      list.push_back({e.at("_treeId").get<int>(), e.value("_prefabTier1Path", ""), e.value("_prefabTier2Path", ""),
                      e.value("_prefabTier3Path", ""), e.value("_prefabTier4Path", "")});
  } catch (const std::exception& e) {
    engine::Log::Error("TreesSO not loaded from " + path + ": " + e.what());
    // Entries read before the failure are dropped too, so a load gives the whole list or an empty
    // one. The caller gets an object either way.
    list.clear();
  }
  return std::make_shared<TreesSO>(std::move(list));
}

engine::PrefabRef TreesSO::GetTreePrefabByIdAndTier(int id, int tier) const {
  auto it = _treeMap.find(id);
  if (it == _treeMap.end()) {
    engine::Log::Warning("Could not find tree with ID " + std::to_string(id));
    return nullptr;
  }
  const Tree& t = it->second;
  const std::string* path = nullptr;
  switch (tier) {
    case 1: path = &t._prefabTier1Path; break;
    case 2: path = &t._prefabTier2Path; break;
    case 3: path = &t._prefabTier3Path; break;
    case 4: path = &t._prefabTier4Path; break;
    // An invalid tier gets no tier 1 fallback, unlike a valid tier whose template fails to load.
    default:
      engine::Log::Warning("Invalid tier: " + std::to_string(tier));
      return nullptr;
  }
  if (auto prefab = FeatureMappingSO::LoadTemplate(*path)) return prefab;
  engine::Log::Warning("Missing prefab for treeId " + std::to_string(id) + ", tier " + std::to_string(tier));
  // This can still be null; for tier 1 it simply tries the same path a second time.
  return FeatureMappingSO::LoadTemplate(t._prefabTier1Path);
}

}  // namespace Talvik::Features::HoleMap
