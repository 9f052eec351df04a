#pragma once

#include <string>

namespace Talvik::GameModes::ClubTrack {

// Constants and number texts the charts share.
struct TalvikUtil {
  static constexpr const char* floatFormat = "#.00";
  static constexpr const char* precisionPattern = ".00";
  static constexpr const char* defaultPercentage = "--";
  static constexpr float feetInMeters = 3.28084f;

  // The value rounded to a whole number, a half going to the even neighbour, in plain decimal
  // digits ("12", "-3", "1000000000000"); never "-0". Rounded in double, so any host float
  // (1e30 too) has a defined text.
  static std::string WholeNumberText(double value);
  // WholeNumberText followed by "%".
  static std::string PercentageText(double value) { return WholeNumberText(value) + "%"; }
};

}  // namespace Talvik::GameModes::ClubTrack
