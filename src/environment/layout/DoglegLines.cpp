/*
 * Creates one DoglegLine per dogleg of a hole and keeps track of the active one. Initialize fills
 * the list and selects the line whose id equals the hole's; callers may then switch the active
 * index or ask for the longest line. Count is 0 before that, so the index checks also guard access
 * to the unset list.
 */
#include "src/environment/layout/DoglegLines.h"

#include "engine/core/GameObject.h"
#include "src/shared/util/InvalidResourceException.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::HoleMap {

void DoglegLines::Initialize(const HoleInfo& holeInfo) {
  if (holeInfo.Doglegs.empty()) throw Shared::InvalidResourceException("Requires at least 1 dogleg line.");

  std::vector<engine::Ref<DoglegLine>> lines;
  for (const DoglegInfo& dogleg : holeInfo.Doglegs) {
    engine::GameObject* copy = engine::Instantiate(_doglegLinePrefab, transform());
    DoglegLine* line = copy ? copy->GetComponent<DoglegLine>() : nullptr;
    if (!line) throw Shared::InvalidResourceException("The dogleg line template has no DoglegLine.");
    line->Initialize(dogleg);
    lines.emplace_back(line);
  }
  // Stored once the whole set is ready, so an exception from a line leaves the previous list in
  // place.
  _doglegLines = std::move(lines);

  // If several lines carry the hole's id, the last one wins; if none does, the index stays as it
  // was.
  for (int i = 0; i < Count(); ++i)
    if ((*_doglegLines)[static_cast<std::size_t>(i)]->CourseId() == holeInfo.GlobalId) _activeDoglegLineIndex = i;
}

DoglegLine* DoglegLines::Item(int index) const {
  if (index < 0 || index >= Count()) {
    Shared::TLog::LogError("Invalid dogleg line index.");
    return nullptr;
  }
  return (*_doglegLines)[static_cast<std::size_t>(index)].get();
}

void DoglegLines::SetActiveDoglegLineIndex(int index) {
  if (index < 0 || index >= Count()) {
    Shared::TLog::LogError("Setting invalid dogleg line index.");
    return;
  }
  _activeDoglegLineIndex = index;
}

DoglegLine* DoglegLines::ActiveDoglegLine() const {
  // Returns null without logging, unlike Item.
  if (_activeDoglegLineIndex < 0 || _activeDoglegLineIndex >= Count()) return nullptr;
  return (*_doglegLines)[static_cast<std::size_t>(_activeDoglegLineIndex)].get();
}

std::pair<engine::Vector3, float> DoglegLines::GetCenterAndLengthOfLongestDogleg() const {
  engine::Vector3 center = engine::Vector3::zero();
  float length = 0.0f;
  for (int i = 0; i < Count(); ++i) {
    DoglegLine* line = (*_doglegLines)[static_cast<std::size_t>(i)].get();
    if (!line) continue;
    float l = line->EndpointsLength();
    // Length here is the flat distance between the ends, not the length along the bends. Ties keep
    // the earlier line: 300, 420, 420 picks the second. If no line is longer than 0, the centre
    // stays at the origin.
    if (l > length) {
      length = l;
      center = line->EndpointsCenter();
    }
  }
  return {center, length};
}

}  // namespace Talvik::Features::HoleMap
