/*
 * Answers club distance lookups from one constant table that is built on the first call and shared
 * by later ones.
 */
#include "src/modes/training/DefaultPlayerClubs.h"

#include <unordered_map>

namespace Talvik::GameModes {
namespace {

using C = Shared::GolfClubEnum;

const std::unordered_map<C, float>& DefaultClubHitDistances() {
  // The initializer of a local static runs once, even with concurrent first calls. Inside it,
  // emplace never overwrites, so a club that is listed with a real distance keeps it even if its
  // enum value falls in the loop's range; the others there get 1.
  static const std::unordered_map<C, float> table = [] {
    std::unordered_map<C, float> t = {
        {C::Driver, 215},      {C::ThreeWood, 197},     {C::FiveWood, 183},  {C::OneHybrid, 189},
        {C::TwoHybrid, 178},   {C::ThreeHybrid, 169},   {C::FourHybrid, 160}, {C::FiveHybrid, 151},
        {C::SixHybrid, 142},   {C::OneIron, 189},       {C::TwoIron, 178},   {C::ThreeIron, 169},
        {C::FourIron, 160},    {C::FiveIron, 151},      {C::SixIron, 142},   {C::SevenIron, 133},
        {C::EightIron, 123},   {C::NineIron, 114},      {C::PitchingWedge, 100}, {C::GapWedge, 90},
        {C::SandWedge, 85},    {C::LobWedge, 60},       {C::Putter, 50},     {C::TwoWood, 205},
        {C::FourWood, 190},
    };
    // The longer woods, the shorter hybrids and the wedge hybrids have no real distance yet.
    for (auto club = static_cast<int>(C::SevenWood); club <= static_cast<int>(C::LobWedgeHybrid); ++club)
      t.emplace(static_cast<C>(club), 1.0f);
    return t;
  }();
  return table;
}

}  // namespace

float DefaultPlayerClubs::GetHitDistance(Shared::GolfClubEnum club) {
  const auto& table = DefaultClubHitDistances();
  auto it = table.find(club);
  // find leaves the table unchanged for an unknown club, and the 0 makes a caller's scaled
  // distance 0 as well.
  return it == table.end() ? 0.0f : it->second;
}

}  // namespace Talvik::GameModes
