#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/JsonField.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/environment/holemap/Line.h"

namespace Talvik::Features::HoleMap {

// One dogleg line of a hole, from the tee side to the green.
class DoglegInfo {
 public:
  std::int64_t GlobalId = 0;  // the hole or target green this line leads to
  std::vector<::Talvik::Features::HoleMap::Line> Line;
  std::vector<engine::Vector2> DoglegPoints;  // derived: the points in world (x, z)

  // Moves every point by the map offset and fills DoglegPoints with the same points.
  void Initialize(const engine::Vector3& mapOffset);
  // Same points in both forms; GlobalId is not compared.
  bool ShapeEquals(const DoglegInfo* other) const;

  static constexpr auto JsonFields() {
    return engine::JsonFields(engine::JsonField("GlobalId", &DoglegInfo::GlobalId),
                              engine::JsonField("Line", &DoglegInfo::Line));
  }
};

}  // namespace Talvik::Features::HoleMap
