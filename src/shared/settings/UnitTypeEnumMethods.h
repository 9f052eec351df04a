#pragma once

#include <cstdint>

#include "src/shared/settings/DistanceUnitType.h"
#include "src/shared/settings/ElevationUnitType.h"

namespace Talvik::Shared {

// Which units a user may pick in the general settings; the others exist for putting and
// internal use. Compared unsigned, so a negative value is out of range too.
struct UnitTypeEnumMethods {
  static constexpr bool IsUserConfigurable(DistanceUnitType unitType) {
    return static_cast<std::uint32_t>(unitType) < 2u;
  }
  static constexpr bool IsUserConfigurable(ElevationUnitType unitType) {
    return static_cast<std::uint32_t>(unitType) < 3u;
  }
};

}  // namespace Talvik::Shared
