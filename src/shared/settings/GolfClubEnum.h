/*
 * Numbers the golf clubs with the ids used on the host's side and lists their names for the enum
 * name helper. The values are part of that exchange, so an existing number must keep its club.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

// Club ids as the host sends them (clubTypeId).
enum class GolfClubEnum : std::int32_t {
  Unknown = 0,
  Driver = 1,
  ThreeWood = 2,
  FiveWood = 3,
  OneHybrid = 4,
  TwoHybrid = 5,
  ThreeHybrid = 6,
  FourHybrid = 7,
  FiveHybrid = 8,
  SixHybrid = 9,
  OneIron = 10,
  TwoIron = 11,
  ThreeIron = 12,
  FourIron = 13,
  FiveIron = 14,
  SixIron = 15,
  SevenIron = 16,
  EightIron = 17,
  NineIron = 18,
  PitchingWedge = 19,
  GapWedge = 20,
  SandWedge = 21,
  LobWedge = 22,
  Putter = 23,
  // From here on the numbers no longer follow the kind of club: TwoWood is 24, after Putter at 23,
  // although ThreeWood is 2. Comparing or sorting by value therefore gives no golfing order.
  TwoWood = 24,
  FourWood = 25,
  SevenWood = 26,
  NineWood = 27,
  ElevenWood = 28,
  ThirteenWood = 29,
  FifteenWood = 30,
  SeventeenWood = 31,
  NineteenWood = 32,
  TwentyOneWood = 33,
  TwentyThreeWood = 34,
  TwentyFiveWood = 35,
  SevenHybrid = 36,
  EightHybrid = 37,
  NineHybrid = 38,
  PitchingWedgeHybrid = 39,
  GapWedgeHybrid = 40,
  SandWedgeHybrid = 41,
  LobWedgeHybrid = 42,
  ApproachWedge = 43,
  AWHybrid = 44,
  MiniDriver = 45,
};
// Repeats the enumerators in declaration order, 46 names for the values 0 to 45. A club added
// above has to be added here too.
TALVIK_ENUM_NAMES(GolfClubEnum, Unknown, Driver, ThreeWood, FiveWood, OneHybrid, TwoHybrid, ThreeHybrid, FourHybrid,
                  FiveHybrid, SixHybrid, OneIron, TwoIron, ThreeIron, FourIron, FiveIron, SixIron, SevenIron, EightIron,
                  NineIron, PitchingWedge, GapWedge, SandWedge, LobWedge, Putter, TwoWood, FourWood, SevenWood,
                  NineWood, ElevenWood, ThirteenWood, FifteenWood, SeventeenWood, NineteenWood, TwentyOneWood,
                  TwentyThreeWood, TwentyFiveWood, SevenHybrid, EightHybrid, NineHybrid, PitchingWedgeHybrid,
                  GapWedgeHybrid, SandWedgeHybrid, LobWedgeHybrid, ApproachWedge, AWHybrid, MiniDriver)

}  // namespace Talvik::Shared
