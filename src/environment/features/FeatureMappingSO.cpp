/*
 * Small helpers for filling id-to-path tables and loading the prefab behind a path.
 */
#include "src/environment/features/FeatureMappingSO.h"

#include "engine/core/Log.h"

namespace Talvik::Features::HoleMap {

bool FeatureMappingSO::AddUnique(std::map<int, std::string>& map, int id, const std::string& path, const char* asset) {
  // emplace leaves an existing entry alone, so the first path given for an id stays in force.
  if (!map.emplace(id, path).second) {
    engine::Log::Error(std::string(asset) + ": duplicate id " + std::to_string(id));
    return false;
  }
  return true;
}

engine::PrefabRef FeatureMappingSO::LoadTemplate(const std::string& path) {
  return path.empty() ? nullptr : engine::Resources::Load(path);
}

}  // namespace Talvik::Features::HoleMap
