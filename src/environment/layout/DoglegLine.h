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
  // The points' world positions with boxes over runs of segments, so a distance query visits
  // the few runs near the position instead of every segment. Kept until a point moves.
  struct Box {
    engine::Vector3 min, max;
    void Add(const engine::Vector3& p);
    void Add(const Box& other);
    float DistanceTo(const engine::Vector3& p) const;
  };
  struct WorldCache {
    std::uint64_t stateVersion = 0;       // the engine's change counter when last checked
    std::vector<std::uint64_t> versions;  // each point's world version, dead points too
    std::vector<engine::Vector3> points;  // the live points' positions
    std::vector<Box> runs;                // over segments [i * RunLength, (i + 1) * RunLength]
    std::vector<Box> groups;              // over runs [i * RunLength, (i + 1) * RunLength)
    bool built = false;
  };
  static constexpr std::size_t RunLength = 16;

  const WorldCache& World() const;
  const std::vector<engine::Vector3>& WorldPoints() const { return World().points; }
  bool WorldCacheCurrent() const;
  void RebuildWorldCache() const;

  std::optional<std::vector<engine::Ref<engine::Transform>>> _points;
  DoglegInfo _doglegInfo;
  mutable WorldCache _world;
};

}  // namespace Talvik::Features::HoleMap
