#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace Talvik::Features::HoleMap {

// One tree id with a template path per level-of-detail tier.
struct Tree {
  int _treeId = 0;
  std::string _prefabTier1Path;
  std::string _prefabTier2Path;
  std::string _prefabTier3Path;
  std::string _prefabTier4Path;
  engine::PrefabRef _prefabTier1ForDebugging() const;
  engine::PrefabRef _prefabTier2ForDebugging() const;
  engine::PrefabRef _prefabTier3ForDebugging() const;
  engine::PrefabRef _prefabTier4ForDebugging() const;
};

class TreesSO {
 public:
  static constexpr const char* SettingsPath = "settings/TreesSO.json";

  explicit TreesSO(std::vector<Tree> trees = {});
  static std::shared_ptr<TreesSO> Load(const std::string& path = SettingsPath);

  const std::vector<Tree>& Trees() const { return _trees; }
  bool ContainsTreeId(int id) const { return _treeMap.count(id) != 0; }
  // Tiers 1 to 4; a tier template that does not load falls back to tier 1.
  engine::PrefabRef GetTreePrefabByIdAndTier(int id, int tier) const;
  void OnEnable();

 private:
  std::vector<Tree> _trees;
  std::map<int, Tree> _treeMap;
};

}  // namespace Talvik::Features::HoleMap
