#pragma once

#include "engine/core/Component.h"
#include "src/environment/water/IFlowConsumer.h"

namespace Talvik::Features::Water {

// Added at run time to a rock in reach of a drip point: where it is and how far, 0 to 1.
class RocksWithWater : public engine::Behaviour, public IRocksWithWater {
  TALVIK_TYPE("Talvik.Features.Water.RocksWithWater")
 public:
  engine::Vector3 rockCenter;
  float distance = 0.0f;

  void SetDistance(float newDistance) override { distance = newDistance; }
  float GetDistance() const override { return distance; }
  void SetRockCenter(engine::Vector3 newCenter) override { rockCenter = newCenter; }
  engine::Vector3 GetRockCenter() const override { return rockCenter; }
};

}  // namespace Talvik::Features::Water
