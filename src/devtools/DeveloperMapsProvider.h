#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/devtools/BuiltInCourses.h"

namespace Talvik::Developer {

// Hands a development scene the packaged archives of a built-in course choice.
class DeveloperMapsProvider : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.DeveloperMapsProvider")
 public:
  static constexpr const char* StartSimulatorMapsKey = "CustomStartSimulatorMaps";
  struct SimulatorMapsList {
    std::vector<std::string> maps;
  };

  // Scene data.
  BuiltInCourses::Type _defaultMaps = BuiltInCourses::Type::BiomeSampler;
  BuiltInCourses::TargetRangeType _targetRangeType = BuiltInCourses::TargetRangeType::GreenValley;

  // Built on first use and kept: a later change of the choice does not change it.
  const std::vector<std::string>& AllHoleMapUrls();
  // The first URL; none when the list is empty.
  std::optional<std::string> FirstHoleMapUrl();
  std::vector<std::string> LoadHoleMapUrls() const { return GetBuiltInMaps(); }
  std::vector<std::string> GetBuiltInMaps() const {
    return BuiltInCourses::BuildCourseList(_defaultMaps, _targetRangeType);
  }
  const std::vector<std::string>* GetStartSimulatorMaps() const { return nullptr; }

 private:
  std::optional<std::vector<std::string>> _allMaps;
  const std::vector<std::string>* _startSimulatorMaps = nullptr;
};

}  // namespace Talvik::Developer
