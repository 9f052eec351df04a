#pragma once

#include <cstdint>
#include <string_view>

#include "src/shared/settings/GolfClubEnum.h"

namespace Talvik::Shared {

// From a host's club id or a club's short label back to the club.
class GolfClubEnumUtils {
 public:
  // Unknown for any id that is no member.
  static GolfClubEnum GetClubFromId(std::int32_t clubId);
  // The club whose label is exactly clubLabel (case counts); Unknown for "?" and any other text.
  static GolfClubEnum GetClubEnumFromLabel(std::string_view clubLabel);
};

}  // namespace Talvik::Shared
