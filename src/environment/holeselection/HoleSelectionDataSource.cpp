/*
 * Builds the rows of a hole list in two passes. The first opens each archive and keeps the pin
 * position and the distance for every tee set; the second joins those with the course's holes for
 * the chosen tee set. Only the first pass touches archives, so a change of tee set repeats just
 * the second.
 */
#include "src/environment/holeselection/HoleSelectionDataSource.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/ZipArchive.h"
#include "src/environment/holemap/HoleMapUtil.h"

namespace Talvik::Features::HoleSelection {

HolePositionInfo::HolePositionInfo(std::int32_t holeNumber, engine::Vector3 mapOffset, engine::Vector2 pinLocation,
                                   const std::vector<HoleMap::TeeLocations>& teeLocations)
    : _holeNumber(holeNumber), _mapOffset(mapOffset), _pinLocation(pinLocation) {
  // TeeboxPoint is filled by TeeLocations::Initialize, so the tees must be initialised before they
  // come here. A set listed twice keeps its first tee: with Sets {1, 2} and then {2, 3}, set 2 is
  // measured from the first tee and one error is logged.
  for (const auto& tee : teeLocations)
    for (std::int32_t set : tee.Sets) {
      bool known = false;
      for (const auto& [id, d] : _distances) known = known || id == set;
      if (known) {
        engine::Log::Error("Duplicate Tee Sets");
        continue;
      }
      _distances.emplace_back(set, engine::Vector2::Distance(pinLocation, tee.TeeboxPoint));
    }
}

// With distances (4, 310) and (7, 280), set 7 gives 280 and the unknown set 9 gives 310.
float HolePositionInfo::GetDistance(std::int32_t teeSetId) const {
  for (const auto& [id, d] : _distances)
    if (id == teeSetId) return d;
  return _distances.empty() ? 0.0f : _distances.front().second;
}

DefaultHoleSelectionDataSource::DefaultHoleSelectionDataSource(std::int32_t courseId,
                                                               std::vector<Shared::HoleInfo> holeInfos,
                                                               std::int32_t teeSetId, std::int32_t holeNumber,
                                                               std::optional<std::string> baseUrl)
    : _courseId(courseId), _teeSetId(teeSetId), _currentHole(holeNumber), _baseUrl(std::move(baseUrl)),
      _holeInfos(std::move(holeInfos)) {
  // The order matters, since the rows are made from the positions.
  BuildPositionInfos();
  BuildSelectionInfos();
}

void DefaultHoleSelectionDataSource::BuildPositionInfos() {
  _positionInfos.clear();
  for (const Shared::HoleInfo& hole : _holeInfos) {
    std::unique_ptr<engine::ZipArchive> zip;
    HoleMap::HoleMapUtil::Records records;
    try {
      records = HoleMap::HoleMapUtil::UnpackHoleZipFile(hole.GetHoleMapFilePath(_baseUrl.value_or("")), zip, false);
    } catch (const std::exception&) {
      // One archive that cannot be opened leaves that hole out, not the whole list; it is
      // named when the list is built. The opener has already closed it and wiped its password.
      continue;
    }
    // A failed record leaves zip empty, hence the test.
    if (zip) zip->ClearPassword();
    zip.reset();
    if (!records.first || !records.second) continue;
    const auto& info = *records.second;
    // A first dogleg without points is as good as none.
    if (info.Doglegs.empty() || info.Doglegs.front().DoglegPoints.empty()) {
      engine::Log::Error("Must have at least one dogleg");
      continue;
    }
    // The last point of the first dogleg serves as the pin; front and back rely on the check above
    // for a point to exist.
    _positionInfos.emplace_back(hole.HoleNumber(), records.first->MapOffset, info.Doglegs.front().DoglegPoints.back(),
                                info.TeeLocations);
  }
}

void DefaultHoleSelectionDataSource::BuildSelectionInfos() {
  _selectionInfo.clear();
  for (const Shared::HoleInfo& hole : _holeInfos) {
    const Shared::HoleInfo* course = nullptr;
    // Holes are matched by number and the first match wins, so entries that share a number get the
    // same row.
    for (const auto& h : _holeInfos)
      if (h.HoleNumber() == hole.HoleNumber()) {
        course = &h;
        break;
      }
    const HolePositionInfo* position = nullptr;
    for (const auto& p : _positionInfos)
      if (p.HoleNumber() == hole.HoleNumber()) {
        position = &p;
        break;
      }
    // A hole left out by BuildPositionInfos gets no row, so an index is not a hole number less
    // one: if hole 2 of 1, 2, 3 is unreadable, index 1 is hole 3.
    if (!position) {
      engine::Log::Error("Couldn't find the position info for hole #" + std::to_string(hole.HoleNumber()));
      continue;
    }
    if (!course) {
      engine::Log::Error("Couldn't find the hole info for hole #" + std::to_string(hole.HoleNumber()));
      continue;
    }
    _selectionInfo.push_back({course->HoleNumber(), course->Par(), position->GetDistance(_teeSetId)});
  }
}

std::optional<HoleSelectionInfo> DefaultHoleSelectionDataSource::HoleInfoAtIndex(int index) const {
  // Checked while still signed, as -1 would turn into a huge index in the cast below.
  if (index < 0 || index >= NumberOfHoles()) return std::nullopt;
  return _selectionInfo[static_cast<std::size_t>(index)];
}

void DefaultHoleSelectionDataSource::SetTeeSetId(std::int32_t teeSetId) {
  _teeSetId = teeSetId;
  // The distances of all sets are already held, so no archive is opened again.
  BuildSelectionInfos();
}

}  // namespace Talvik::Features::HoleSelection
