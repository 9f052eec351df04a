#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Talvik::Features::TeeBoxMarkers {

// Tee name → marker colour.
class TeeNameMapSO {
 public:
  static constexpr const char* SettingsPath = "settings/TeeNameMapSO.json";
  struct ColorMap {
    engine::Color Color;
    std::vector<std::string> Names;
  };
  std::vector<ColorMap> Mappings;

  // The colour of the first mapping listing the name (exact, case-sensitive).
  std::optional<engine::Color> Find(const std::string& name) const;
  static std::shared_ptr<TeeNameMapSO> Load(const std::string& path = SettingsPath);
};

}  // namespace Talvik::Features::TeeBoxMarkers
