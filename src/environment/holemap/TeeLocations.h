#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/JsonField.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Talvik::Features::HoleMap {

// One tee box of a hole and the tee sets that play from it.
class TeeLocations {
 public:
  std::vector<std::int32_t> Sets;
  float X = 0.0f;
  float Y = 0.0f;
  engine::Vector2 TeeboxPoint;  // derived: world (x, z)

  // Moves the tee into world space and sets TeeboxPoint.
  void Initialize(const engine::Vector3& mapOffset);

  static constexpr auto JsonFields() {
    return engine::JsonFields(engine::JsonField("Sets", &TeeLocations::Sets), engine::JsonField("X", &TeeLocations::X),
                              engine::JsonField("Y", &TeeLocations::Y));
  }
};

}  // namespace Talvik::Features::HoleMap
