#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "src/environment/holemap/DoglegInfo.h"

namespace Talvik::Features::HoleMap {

// One centre line of play: a point object per dogleg point, standing on the ground,
// from the tee side (first) to the green end (last).
class DoglegLine : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.DoglegLine")
 public:
  engine::PrefabRef _doglegPointPrefab;  // scene data

  // Raises InvalidResourceException for a second call and for a dogleg without points.
  void Initialize(const DoglegInfo& doglegInfo);

  // None until initialised.
  const std::optional<std::vector<engine::Ref<engine::Transform>>>& Points() const { return _points; }
  engine::Transform* FirstPoint() const;
  engine::Transform* LastPoint() const;
  std::int64_t CourseId() const { return _doglegInfo.GlobalId; }
  const DoglegInfo& GetDoglegInfo() const { return _doglegInfo; }

  float DistanceToDoglegLine(const engine::Vector3& position) const;
  bool FindIntersection(const engine::Vector3& startingPoint, float distance, engine::Vector3& result) const;
  std::vector<engine::Vector3> CalculateDividedDoglegLinePoints(float divisionSize) const;
  float EndpointsLength() const;
  engine::Vector3 EndpointsCenter() const;
  float TotalLength() const;
  engine::Vector3 ApproachVector(bool flatten) const;

 private:
  std::vector<engine::Vector3> WorldPoints() const;

  std::optional<std::vector<engine::Ref<engine::Transform>>> _points;
  DoglegInfo _doglegInfo;
};

}  // namespace Talvik::Features::HoleMap
