#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "src/shared/settings/GolfClubEnum.h"

namespace Talvik::Shared {

// Each club's short label and display colour, as shot markers, lines and trails show them.
class Extensions {
 public:
  // Opaque; the grey "#C3C3C3" for Unknown and any value that is no club.
  static engine::Color GetClubColor(GolfClubEnum club);
  // "D", "3w", "Pw", ...; none for Unknown and any value that is no club.
  static std::optional<std::string> GetClubAbbrevName(GolfClubEnum club);
};

}  // namespace Talvik::Shared
