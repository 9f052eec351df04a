/*
 * Keeps a list of ids with prefab paths next to a map keyed by id. The membership test reads the
 * map, while GenericFeatures() exposes the list.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace Talvik::Features::HoleMap {

struct GenericFeaturesConfig {
  int _id = 0;
  std::string _prefabPath;
  engine::PrefabRef _prefabForDebugging() const;
};

// GenericFeatures id → template path.
class GenericFeaturesSO {
 public:
  static constexpr const char* SettingsPath = "settings/GenericFeaturesSO.json";

  explicit GenericFeaturesSO(std::vector<GenericFeaturesConfig> entries = {});
  static std::shared_ptr<GenericFeaturesSO> Load(const std::string& path = SettingsPath);

  const std::vector<GenericFeaturesConfig>& GenericFeatures() const { return _genericFeatures; }
  // Asks the map, not the list: an entry present in _genericFeatures but not in
  // _genericFeaturesMap counts as absent.
  bool ContainsGenericFeaturesId(int id) const { return _genericFeaturesMap.count(id) != 0; }
  engine::PrefabRef GetGenericFeatureById(int id) const;
  void OnEnable();

 private:
  std::vector<GenericFeaturesConfig> _genericFeatures;
  std::map<int, std::string> _genericFeaturesMap;
};

}  // namespace Talvik::Features::HoleMap
