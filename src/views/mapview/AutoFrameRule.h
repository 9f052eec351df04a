#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Talvik::Features::MapView {

// Supplies the world points the map should frame and the world direction that should point up.
class AutoFrameRule : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.AutoFrameRule")
 public:
  virtual std::vector<engine::Vector3> GetFramingPoints(engine::Vector3& idealUp) = 0;
};

}  // namespace Talvik::Features::MapView
