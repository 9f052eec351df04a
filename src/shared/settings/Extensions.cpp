/*
 * Answers colour and label queries from the club table. Colours are parsed into an array parallel
 * to the table on the first request, then served by index.
 */
#include "src/shared/settings/Extensions.h"

#include "engine/math/ColorUtility.h"
#include "src/shared/settings/ClubTable.h"

namespace Talvik::Shared {
namespace {

struct ParsedColors {
  std::array<engine::Color, ClubTable.size()> colors;
  ParsedColors() {
    for (std::size_t i = 0; i < ClubTable.size(); ++i)
      engine::ColorUtility::TryParseHtmlString(ClubTable[i].color, colors[i]);
  }
};

// Parsed once: markers and trails ask for colours every redraw.
const ParsedColors& ClubColors() {
  static const ParsedColors parsed;
  return parsed;
}

}  // namespace

engine::Color Extensions::GetClubColor(GolfClubEnum club) {
  const ClubTableRow* row = FindClubRow(club);
  // The row's club value equals its index; without a row, index 0 supplies Unknown's grey.
  return ClubColors().colors[row ? static_cast<std::size_t>(row->club) : 0];
}

std::optional<std::string> Extensions::GetClubAbbrevName(GolfClubEnum club) {
  const ClubTableRow* row = FindClubRow(club);
  // Unknown has a row but an empty label, so both cases are tested.
  if (!row || row->label.empty()) return std::nullopt;
  return std::string(row->label);
}

}  // namespace Talvik::Shared
