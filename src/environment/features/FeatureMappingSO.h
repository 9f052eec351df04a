#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Resources.h"

namespace Talvik::Features::HoleMap {

// Reads a settings asset's json from the packaged settings; none (with the error logged
// under the asset's name) when it is missing or malformed.
class FeatureMappingSO {
 public:
  FeatureMappingSO() = delete;
  // Adds id → path; a duplicate id logs an error and reports false, so the caller stops
  // building its maps there (the entries after it stay missing).
  static bool AddUnique(std::map<int, std::string>& map, int id, const std::string& path, const char* asset);
  // The template at a packaged resource path; none for an empty path.
  static engine::PrefabRef LoadTemplate(const std::string& path);
};

}  // namespace Talvik::Features::HoleMap
