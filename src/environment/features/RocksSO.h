/*
 * Declares the rock table: a list of entries and a map from id to path that OnEnable derives from
 * it. Lookups by id use the map alone.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace Talvik::Features::HoleMap {

struct RocksConfig {
  int _id = 0;
  std::string _prefabPath;
  engine::PrefabRef _prefabForDebugging() const;
};

// Rocks id → template path.
class RocksSO {
 public:
  static constexpr const char* SettingsPath = "settings/RocksSO.json";

  explicit RocksSO(std::vector<RocksConfig> entries = {});
  static std::shared_ptr<RocksSO> Load(const std::string& path = SettingsPath);

  const std::vector<RocksConfig>& Rocks() const { return _rocks; }
  bool ContainsRocksId(int id) const { return _rocksMap.count(id) != 0; }
  engine::PrefabRef GetRockById(int id) const;
  void OnEnable();

 private:
  std::vector<RocksConfig> _rocks;
  // Can hold fewer entries than _rocks, because building stops at the first refused one.
  std::map<int, std::string> _rocksMap;
};

}  // namespace Talvik::Features::HoleMap
