#pragma once

#include "engine/io/JsonField.h"
#include "engine/math/Vector3.h"

namespace Talvik::Features::HoleMap {

// One point of a dogleg line: map x and map z, world x and z once initialised.
class Line {
 public:
  float X = 0.0f;
  float Y = 0.0f;

  // Moves the point into world space: X - mapOffset.x, Y - mapOffset.z.
  void Initialize(const engine::Vector3& mapOffset);
  // Approximately equal coordinates; false for none.
  bool Equals(const Line* other) const;

  static constexpr auto JsonFields() {
    return engine::JsonFields(engine::JsonField("X", &Line::X), engine::JsonField("Y", &Line::Y));
  }
};

}  // namespace Talvik::Features::HoleMap
