#pragma once

#include <string>
#include <string_view>

#include "src/shared/settings/TerrainType.h"

namespace Talvik::Shared {

// Surface types to the object tags that mark them and back.
class TerrainTypeExtensions {
 public:
  static constexpr std::string_view UnknownTerrainTag = "UnknownTerrain";

  // "UnknownTerrain" for Unknown and any value that is no member.
  static std::string Tag(TerrainType type);
  // The member whose tag is exactly tagName (case counts); Unknown for any other text.
  static TerrainType TerrainTypeFromTagName(std::string_view tagName);
};

}  // namespace Talvik::Shared
