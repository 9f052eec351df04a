#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace Talvik::Features::HoleMap {

struct FoliageConfig {
  int _id = 0;
  bool _useInstancing = false;
  std::string _prefabPath;
  engine::PrefabRef _prefabForDebugging() const;
};

// Foliage id → template path and whether it is drawn instanced.
class FoliageSO {
 public:
  static constexpr const char* SettingsPath = "settings/FoliageSO.json";

  explicit FoliageSO(std::vector<FoliageConfig> foliage = {});
  // From the packaged settings; empty (error logged) when unreadable.
  static std::shared_ptr<FoliageSO> Load(const std::string& path = SettingsPath);

  const std::vector<FoliageConfig>& Foliage() const { return _foliage; }
  bool ContainsFoliageId(int id) const { return _foliageMap.count(id) != 0; }
  engine::PrefabRef GetFoliageById(int id) const;
  // False, with a warning, for an id it does not know.
  bool UseInstancing(int id) const;
  void OnEnable();

 private:
  std::vector<FoliageConfig> _foliage;
  std::map<int, std::string> _foliageMap;
  std::map<int, bool> _instancingMap;
};

}  // namespace Talvik::Features::HoleMap
