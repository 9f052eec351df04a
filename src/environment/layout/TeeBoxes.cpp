/*
 * Builds a hole's tee boxes once from its tee locations, sets them on the ground and records which
 * box each tee set id starts from. Initialize fills the list and the map, and the getters then
 * read them, giving null or an empty list for what is not there. Both hold references to
 * transforms, which can be empty when read.
 */
#include "src/environment/layout/TeeBoxes.h"

#include "engine/core/GameObject.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/InvalidResourceException.h"
#include "src/shared/util/TLog.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::HoleMap {

void TeeBoxes::Initialize(const HoleInfo& holeInfo) {
  // _points doubles as the mark that initialisation has happened; it is filled from a local list
  // after the loop.
  if (_points) throw Shared::InvalidResourceException("TeeBox points should only be instantiated once.");
  _teeSetPositions.clear();

  std::vector<engine::Ref<engine::Transform>> points;
  for (const TeeLocations& tee : holeInfo.TeeLocations) {
    // The tee point is two-dimensional: its y becomes world z.
    engine::Vector3 ground(tee.TeeboxPoint.x, 0.0f, tee.TeeboxPoint.y);
    ground.y = Shared::TerrainUtil::SampleTerrainHeight(ground, 0.0f);
    engine::GameObject* box = engine::Instantiate(_teeboxPointPrefab, ground, engine::Quaternion::identity(), transform());
    // A box that could not be made is left out together with its sets, and later boxes move up one
    // index.
    if (!box) continue;
    points.emplace_back(box->transform());
    // Sets 1 and 2 on one location and set 2 again on another throw when the second box reaches 2.
    for (std::int32_t id : tee.Sets) {
      // A tee set starts from one tee box only.
      if (!_teeSetPositions.emplace(id, engine::Ref<engine::Transform>(box->transform())).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(id));
    }
  }
  _points = std::move(points);

  if (_points->empty()) throw Shared::InvalidResourceException("Cannot initialize TeeBoxes. Teebox points are missing.");
  if (_teeSetPositions.empty())
    throw Shared::InvalidResourceException("Cannot initialize TeeBoxes. Teebox set positions are missing.");
  // The shaders receive the first box only, which the check for an empty list ensures is there.
  Shared::ShaderGlobalsUtil::SetTeeboxPosition(_points->front()->position());
}

engine::Transform* TeeBoxes::Item(int index) const {
  if (index < 0 || index >= Count()) {
    Shared::TLog::LogError("Invalid teebox index.");
    return nullptr;
  }
  return (*_points)[static_cast<std::size_t>(index)].get();
}

// Empty references are dropped, so places in this list can differ from the indices that Item
// takes.
std::vector<engine::Transform*> TeeBoxes::Points() const {
  std::vector<engine::Transform*> out;
  if (!_points) return out;
  for (const auto& p : *_points)
    if (p) out.push_back(p.get());
  return out;
}

engine::Transform* TeeBoxes::GetTeeSetPosition(std::int32_t teeSetId) const {
  auto it = _teeSetPositions.find(teeSetId);
  // An id whose transform is gone is treated like an unknown one.
  if (it == _teeSetPositions.end() || !it->second) {
    Shared::TLog::LogWarning("Invalid tee set ID.");
    return nullptr;
  }
  return it->second.get();
}

}  // namespace Talvik::Features::HoleMap
