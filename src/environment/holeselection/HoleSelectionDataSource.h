/*
 * Describes the rows of a hole list and two sources that supply them through one interface.
 * DefaultHoleSelectionDataSource works its rows out from hole archives, going through
 * HolePositionInfo for the distances, while SimpleHoleSelectionDataSource serves rows it is given.
 * Both keep the current hole as a plain number, apart from the rows.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/environment/holemap/TeeLocations.h"
#include "src/shared/settings/HoleInfo.h"

namespace Talvik::Features::HoleSelection {

// One cell of the hole list.
struct HoleSelectionInfo {
  std::int32_t HoleNumber = 0;
  std::int32_t HolePar = 0;
  // In rows built from archives this is the straight line from tee to pin, not the length along
  // the dogleg.
  float HoleDistanceInMeters = 0.0f;
};

// Rows are reached by a zero-based index, but the current hole is a hole number; the two need not
// agree when holes are missing.
class IHoleSelectionDataSource {
 public:
  virtual ~IHoleSelectionDataSource() = default;
  virtual std::int32_t CourseId() const = 0;
  virtual std::int32_t CurrentHole() const = 0;
  virtual std::int32_t NumberOfHoles() const = 0;
  // Both sources give none for an index below 0 or from NumberOfHoles() upwards.
  virtual std::optional<HoleSelectionInfo> HoleInfoAtIndex(int index) const = 0;
  virtual void SetCurrentHole(std::int32_t holeNumber) = 0;
};

// Where a hole's pin is and how far each tee set plays, read once from its archive.
class HolePositionInfo {
 public:
  HolePositionInfo(std::int32_t holeNumber, engine::Vector3 mapOffset, engine::Vector2 pinLocation,
                   const std::vector<HoleMap::TeeLocations>& teeLocations);
  std::int32_t HoleNumber() const { return _holeNumber; }
  // Drops the height and gives the ground plane: an offset of (100, 5, 40) comes out as (100, 40).
  engine::Vector2 MapOffset() const { return {_mapOffset.x, _mapOffset.z}; }
  engine::Vector2 PinLocation() const { return _pinLocation; }
  // The set's distance; the first set added when the set is unknown; 0 without tees.
  float GetDistance(std::int32_t teeSetId) const;

 private:
  std::int32_t _holeNumber;
  engine::Vector3 _mapOffset;
  engine::Vector2 _pinLocation;
  // Each set id appears once. The order must be kept, because GetDistance falls back on the first
  // entry.
  std::vector<std::pair<std::int32_t, float>> _distances;  // insertion order
};

// The list built from a course's holes by opening each archive for its pin and tees.
class DefaultHoleSelectionDataSource final : public IHoleSelectionDataSource {
 public:
  // Opens the holes' archives one after another before it returns, so its cost grows with the
  // number of holes.
  DefaultHoleSelectionDataSource(std::int32_t courseId, std::vector<Shared::HoleInfo> holeInfos,
                                 std::int32_t teeSetId, std::int32_t holeNumber, std::optional<std::string> baseUrl);
  std::int32_t CourseId() const override { return _courseId; }
  std::int32_t CurrentHole() const override { return _currentHole; }
  // Counts the rows built, which can be fewer than the holes passed in.
  std::int32_t NumberOfHoles() const override { return static_cast<std::int32_t>(_selectionInfo.size()); }
  std::optional<HoleSelectionInfo> HoleInfoAtIndex(int index) const override;
  // The number is stored without a check against the rows, and the rows do not change.
  void SetCurrentHole(std::int32_t holeNumber) override { _currentHole = holeNumber; }
  // Rebuilds the rows, so those fetched earlier still show the old set's distances.
  void SetTeeSetId(std::int32_t teeSetId);

 private:
  void BuildPositionInfos();
  // Needs _positionInfos to be filled, and replaces the rows from scratch.
  void BuildSelectionInfos();
  std::int32_t _courseId, _teeSetId, _currentHole;
  std::optional<std::string> _baseUrl;
  std::vector<Shared::HoleInfo> _holeInfos;
  // Filled at construction and kept, so that a new tee set needs no archive.
  std::vector<HolePositionInfo> _positionInfos;
  std::vector<HoleSelectionInfo> _selectionInfo;
};

// A list made elsewhere.
class SimpleHoleSelectionDataSource final : public IHoleSelectionDataSource {
 public:
  // The rows are served in the order given, with no archive opened and no check against
  // currentHole.
  SimpleHoleSelectionDataSource(std::int32_t courseId, std::vector<HoleSelectionInfo> infos, std::int32_t currentHole)
      : _infos(std::move(infos)), _courseId(courseId), _currentHole(currentHole) {}
  std::int32_t CourseId() const override { return _courseId; }
  std::int32_t CurrentHole() const override { return _currentHole; }
  std::int32_t NumberOfHoles() const override { return static_cast<std::int32_t>(_infos.size()); }
  std::optional<HoleSelectionInfo> HoleInfoAtIndex(int index) const override {
    if (index < 0 || index >= NumberOfHoles()) return std::nullopt;
    return _infos[static_cast<std::size_t>(index)];
  }
  void SetCurrentHole(std::int32_t holeNumber) override { _currentHole = holeNumber; }

 private:
  std::vector<HoleSelectionInfo> _infos;
  std::int32_t _courseId, _currentHole;
};

}  // namespace Talvik::Features::HoleSelection
