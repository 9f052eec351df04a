/*
 * Keeps the table from generic feature id to template path. Load turns the settings into a list,
 * the constructor has OnEnable build the map from it, and GetGenericFeatureById fetches the
 * template from the path found there.
 */
#include "src/environment/features/GenericFeaturesSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/PackagedFiles.h"
#include "src/environment/features/FeatureMappingSO.h"

namespace Talvik::Features::HoleMap {

engine::PrefabRef GenericFeaturesConfig::_prefabForDebugging() const { return FeatureMappingSO::LoadTemplate(_prefabPath); }

GenericFeaturesSO::GenericFeaturesSO(std::vector<GenericFeaturesConfig> entries) : _genericFeatures(std::move(entries)) { OnEnable(); }

void GenericFeaturesSO::OnEnable() {
  _genericFeaturesMap.clear();
  // The first entry AddUnique refuses ends the loop, so the entries after it are not added.
  for (const GenericFeaturesConfig& c : _genericFeatures)
    if (!FeatureMappingSO::AddUnique(_genericFeaturesMap, c._id, c._prefabPath, "GenericFeaturesSO")) break;
}

std::shared_ptr<GenericFeaturesSO> GenericFeaturesSO::Load(const std::string& path) {
  std::vector<GenericFeaturesConfig> list;
  try {
    const auto j = engine::JsonText::ParseTree(engine::PackagedFiles::ReadAllText(path));
    for (const auto& e : j.at("_genericFeatures")) list.push_back({e.at("_id").get<int>(), e.at("_prefabPath").get<std::string>()});
  } catch (const std::exception& e) {
    engine::Log::Error("GenericFeaturesSO not loaded from " + path + ": " + e.what());
    // All or nothing: a missing key in one entry throws out of the loop, and the entries already
    // read are dropped.
    list.clear();
  }
  return std::make_shared<GenericFeaturesSO>(std::move(list));
}

engine::PrefabRef GenericFeaturesSO::GetGenericFeatureById(int id) const {
  auto it = _genericFeaturesMap.find(id);
  if (it == _genericFeaturesMap.end()) {
    // An unknown id gives null, which LoadGenericFeatures tests for before placing.
    engine::Log::Warning("Could not find genericFeature with ID " + std::to_string(id));
    return nullptr;
  }
  return FeatureMappingSO::LoadTemplate(it->second);
}

}  // namespace Talvik::Features::HoleMap
