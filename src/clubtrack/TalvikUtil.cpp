#include "src/clubtrack/TalvikUtil.h"

#include <cmath>
#include <cstdio>

namespace Talvik::GameModes::ClubTrack {

std::string TalvikUtil::WholeNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  double whole = std::nearbyint(value);  // the default rounding mode: halves to even
  if (whole == 0) whole = 0;             // drops the sign of -0
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", whole);
  return buffer;
}

}  // namespace Talvik::GameModes::ClubTrack
