#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "src/ballflight/sim/SimHash.h"

namespace Talvik::Features::ShotSim {

// The air a full swing flies through. Only wind and density reach the flight model.
class AtmosphereParameters {
 public:
  engine::Vector3 WindVelocity_mps;  // the wind at 10 m height
  float AirDensity_kgpm3 = 1.225f;
  float Temperature = 0.0f;
  std::int32_t Humidity = 0;
  float Altitude = 0.0f;

  std::shared_ptr<AtmosphereParameters> Clone() const { return std::make_shared<AtmosphereParameters>(*this); }
  std::size_t GetHashCode() const { return SimHash().Add(WindVelocity_mps).Add(AirDensity_kgpm3).Value(); }
};

}  // namespace Talvik::Features::ShotSim
