/*
 * Maps surface types to tag strings and back by scanning the enum's member list, so there is no
 * second table to keep in step.
 */
#include "src/shared/settings/TerrainTypeExtensions.h"

namespace Talvik::Shared {

// Tags are the member names, except Unknown's.
std::string TerrainTypeExtensions::Tag(TerrainType type) {
  if (type == TerrainType::Unknown) return std::string(UnknownTerrainTag);
  for (const auto& member : engine::EnumMembers<TerrainType>())
    if (member.value == type) return std::string(member.name);
  return std::string(UnknownTerrainTag);
}

TerrainType TerrainTypeExtensions::TerrainTypeFromTagName(std::string_view tagName) {
  // Unknown's member name is not its tag, so it is skipped.
  for (const auto& member : engine::EnumMembers<TerrainType>())
    if (member.value != TerrainType::Unknown && member.name == tagName) return member.value;
  return TerrainType::Unknown;
}

}  // namespace Talvik::Shared
