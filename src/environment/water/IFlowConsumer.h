#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace Talvik::Features::Water {

// Something placed in the sea that wants the local flow: sampled at its x-z, told the result.
class IFlowConsumer {
 public:
  virtual ~IFlowConsumer() = default;
  virtual void GetRocks(const std::shared_ptr<engine::Material>& rockWaterMat) = 0;
  virtual engine::Vector2 GetSampleXZ() = 0;
  virtual void OnFlowSample(engine::Vector2 flowXY, float mag) = 0;
  virtual engine::Vector3 WorldPosition() const = 0;
};

// Splash data of one wetted rock.
class IRocksWithWater {
 public:
  virtual ~IRocksWithWater() = default;
  virtual void SetDistance(float newDistance) = 0;
  virtual float GetDistance() const = 0;
  virtual void SetRockCenter(engine::Vector3 newCenter) = 0;
  virtual engine::Vector3 GetRockCenter() const = 0;
};

}  // namespace Talvik::Features::Water
