/*
 * Reads tee colours from a packaged JSON file and finds them by scanning in file order, so the
 * earlier mapping wins when a name is listed twice.
 */
#include "src/environment/teemarkers/TeeNameMapSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/PackagedFiles.h"

namespace Talvik::Features::TeeBoxMarkers {

std::optional<engine::Color> TeeNameMapSO::Find(const std::string& name) const {
  for (const ColorMap& map : Mappings)
    for (const std::string& n : map.Names)
      if (n == name) return map.Color;
  return std::nullopt;
}

std::shared_ptr<TeeNameMapSO> TeeNameMapSO::Load(const std::string& path) {
  auto so = std::make_shared<TeeNameMapSO>();
  try {
    const auto j = engine::JsonText::ParseTree(engine::PackagedFiles::ReadAllText(path));
    for (const auto& m : j.at("Mappings")) {
      const auto& c = m.at("Color");
      ColorMap map;
      // Fewer than three channels throw here; a missing fourth means opaque.
      map.Color = {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.size() > 3 ? c.at(3).get<float>() : 1.0f};
      map.Names = m.at("Names").get<std::vector<std::string>>();
      so->Mappings.push_back(std::move(map));
    }
  } catch (const std::exception& e) {
    engine::Log::Error("TeeNameMapSO not loaded from " + path + ": " + e.what());
    // Drops entries read before the failure, so callers get the whole table or an empty one, and
    // never null.
    so->Mappings.clear();
  }
  return so;
}

}  // namespace Talvik::Features::TeeBoxMarkers
