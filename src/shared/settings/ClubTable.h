/*
 * Holds the display data of the golf clubs as one compile-time table and looks rows up by enum
 * value. FindClubRow turns the value straight into an array index, so a lookup costs a range check
 * and no search, and row order is what ties a club to its label and colour.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "src/shared/settings/GolfClubEnum.h"

namespace Talvik::Shared {

// One row per club, indexed by its value: short label (empty for Unknown) and colour text.
struct ClubTableRow {
  GolfClubEnum club;
  // Views of string literals, so they stay valid for the whole run.
  std::string_view label;
  std::string_view color;
};

// Row order must follow the enum values, because the lookup never compares the club field. A new
// club needs its row at its own index and a larger array size; a size left too large would add
// zeroed rows with empty text. Colours repeat between families (1h, 1i and 4w share one), so a
// colour does not identify a club.
inline constexpr std::array<ClubTableRow, 46> ClubTable{{
    {GolfClubEnum::Unknown, "", "#C3C3C3"},
    {GolfClubEnum::Driver, "D", "#A606BC"},
    {GolfClubEnum::ThreeWood, "3w", "#D32020"},
    {GolfClubEnum::FiveWood, "5w", "#E85F15"},
    {GolfClubEnum::OneHybrid, "1h", "#DF4D18"},
    {GolfClubEnum::TwoHybrid, "2h", "#E85F15"},
    {GolfClubEnum::ThreeHybrid, "3h", "#F27019"},
    {GolfClubEnum::FourHybrid, "4h", "#FF841E"},
    {GolfClubEnum::FiveHybrid, "5h", "#FF9735"},
    {GolfClubEnum::SixHybrid, "6h", "#E4A700"},
    {GolfClubEnum::OneIron, "1i", "#DF4D18"},
    {GolfClubEnum::TwoIron, "2i", "#E85F15"},
    {GolfClubEnum::ThreeIron, "3i", "#F27019"},
    {GolfClubEnum::FourIron, "4i", "#FF841E"},
    {GolfClubEnum::FiveIron, "5i", "#FF9735"},
    {GolfClubEnum::SixIron, "6i", "#E4A700"},
    {GolfClubEnum::SevenIron, "7i", "#EDB312"},
    {GolfClubEnum::EightIron, "8i", "#F5BF2A"},
    {GolfClubEnum::NineIron, "9i", "#FACA48"},
    {GolfClubEnum::PitchingWedge, "Pw", "#4F28C0"},
    {GolfClubEnum::GapWedge, "Gw", "#6439E4"},
    {GolfClubEnum::SandWedge, "Sw", "#815AF7"},
    {GolfClubEnum::LobWedge, "Lw", "#AA8DFC"},
    {GolfClubEnum::Putter, "P", "#004BA0"},
    {GolfClubEnum::TwoWood, "2w", "#B10D0D"},
    {GolfClubEnum::FourWood, "4w", "#DF4D18"},
    {GolfClubEnum::SevenWood, "7w", "#F27019"},
    {GolfClubEnum::NineWood, "9w", "#FF841E"},
    {GolfClubEnum::ElevenWood, "11", "#FF9735"},
    {GolfClubEnum::ThirteenWood, "13", "#E4A700"},
    {GolfClubEnum::FifteenWood, "15", "#EDB312"},
    {GolfClubEnum::SeventeenWood, "17", "#F5BF2A"},
    {GolfClubEnum::NineteenWood, "19", "#FACA48"},
    {GolfClubEnum::TwentyOneWood, "21", "#4F28C0"},
    {GolfClubEnum::TwentyThreeWood, "23", "#6439E4"},
    {GolfClubEnum::TwentyFiveWood, "25", "#815AF7"},
    {GolfClubEnum::SevenHybrid, "7h", "#EDB312"},
    {GolfClubEnum::EightHybrid, "8h", "#F5BF2A"},
    {GolfClubEnum::NineHybrid, "9h", "#FACA48"},
    {GolfClubEnum::PitchingWedgeHybrid, "Ph", "#4F28C0"},
    {GolfClubEnum::GapWedgeHybrid, "Gh", "#6439E4"},
    {GolfClubEnum::SandWedgeHybrid, "Sh", "#815AF7"},
    {GolfClubEnum::LobWedgeHybrid, "Lh", "#AA8DFC"},
    {GolfClubEnum::ApproachWedge, "Aw", "#734AEE"},
    {GolfClubEnum::AWHybrid, "Ah", "#734AEE"},
    {GolfClubEnum::MiniDriver, "Md", "#af0a65"},
}};

// The row of a club value, or null for a value that is no club.
constexpr const ClubTableRow* FindClubRow(GolfClubEnum club) {
  const auto index = static_cast<std::int32_t>(club);
  // An enum class can carry any 32-bit number through a cast, so both ends are checked: -1 and 46
  // give null, 45 gives the last row.
  if (index < 0 || index >= static_cast<std::int32_t>(ClubTable.size())) return nullptr;
  return &ClubTable[static_cast<std::size_t>(index)];
}

}  // namespace Talvik::Shared
