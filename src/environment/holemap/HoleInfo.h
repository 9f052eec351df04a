#pragma once

#include <functional>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonField.h"
#include "engine/math/Vector3.h"
#include "src/environment/holemap/DoglegInfo.h"
#include "src/environment/holemap/DoglegOrderType.h"
#include "src/environment/holemap/TeeLocations.h"

namespace Talvik::Features::HoleMap {

class IHoleMap;

// The hole record of "hole.json", its coordinates in world space once read.
// Not the course-list entry Talvik::Shared::HoleInfo.
class HoleInfo {
 public:
  std::int32_t GlobalId = 0;
  std::int32_t HoleNumber = 0;
  std::vector<DoglegInfo> Doglegs;
  std::vector<::Talvik::Features::HoleMap::TeeLocations> TeeLocations;
  std::string DoglegOrder;
  ::Talvik::Features::HoleMap::DoglegOrderType DoglegOrderType = ::Talvik::Features::HoleMap::DoglegOrderType::NoOrder;
  std::string Biome;
  std::int32_t ProviderId = 0;
  bool HasTargets = false;
  float RefLat = 0.0f;
  float RefLon = 0.0f;
  std::int32_t CourseGenVersion = 0;

  // Reads the record and applies the map offset. Raises std::invalid_argument for no
  // text ("JSON string must not be null"), a JSON null ("Failed to parse JSON string")
  // and a record that cannot be used (no "Doglegs" or "TeeLocations", a dogleg
  // without points); text that is not JSON or values of the wrong kind raise
  // engine::JsonException.
  static HoleInfo FromJsonString(std::optional<std::string_view> json, const engine::Vector3& mapOffset);

  // Prunes the doglegs against the greens of the scene's hole map.
  void PostAssetLoadValidation();
  void PruneInvalidDoglegs(const IHoleMap& holeMap);
  // Keeps the doglegs whose green end lies on a green and not where an earlier kept one
  // ends; with none kept, only the first. A single dogleg is never pruned.
  void PruneInvalidDoglegs(const std::function<bool(const engine::Vector3&)>& endsOnGreen);

  static constexpr auto JsonFields() {
    return engine::JsonFields(
        engine::JsonField("GlobalId", &HoleInfo::GlobalId), engine::JsonField("HoleNumber", &HoleInfo::HoleNumber),
        engine::JsonField("Doglegs", &HoleInfo::Doglegs), engine::JsonField("TeeLocations", &HoleInfo::TeeLocations),
        engine::JsonField("DoglegOrder", &HoleInfo::DoglegOrder),
        engine::JsonField("DoglegOrderType", &HoleInfo::DoglegOrderType), engine::JsonField("Biome", &HoleInfo::Biome),
        engine::JsonField("ProviderId", &HoleInfo::ProviderId), engine::JsonField("HasTargets", &HoleInfo::HasTargets),
        engine::JsonField("RefLat", &HoleInfo::RefLat), engine::JsonField("RefLon", &HoleInfo::RefLon),
        engine::JsonField("CourseGenVersion", &HoleInfo::CourseGenVersion));
  }
};

}  // namespace Talvik::Features::HoleMap
