/*
 * Caches the list in an optional, so an empty list also counts as built and is not built again.
 */
#include "src/devtools/DeveloperMapsProvider.h"

namespace Talvik::Developer {

const std::vector<std::string>& DeveloperMapsProvider::AllHoleMapUrls() {
  if (!_allMaps) _allMaps = LoadHoleMapUrls();
  return *_allMaps;
}

std::optional<std::string> DeveloperMapsProvider::FirstHoleMapUrl() {
  const auto& urls = AllHoleMapUrls();
  if (urls.empty()) return std::nullopt;
  return urls.front();
}

}  // namespace Talvik::Developer
