/*
 * Finds a club by id or by label in ClubTable, with Unknown as the answer when no row matches.
 */
#include "src/shared/settings/GolfClubEnumUtils.h"

#include "src/shared/settings/ClubTable.h"

namespace Talvik::Shared {

GolfClubEnum GolfClubEnumUtils::GetClubFromId(std::int32_t clubId) {
  // The enum has a fixed underlying type, so casting an id that names no club is still well
  // defined.
  const ClubTableRow* row = FindClubRow(static_cast<GolfClubEnum>(clubId));
  return row ? row->club : GolfClubEnum::Unknown;
}

GolfClubEnum GolfClubEnumUtils::GetClubEnumFromLabel(std::string_view clubLabel) {
  if (clubLabel.empty()) return GolfClubEnum::Unknown;
  for (const ClubTableRow& row : ClubTable)
    if (row.label == clubLabel) return row.club;
  return GolfClubEnum::Unknown;
}

}  // namespace Talvik::Shared
