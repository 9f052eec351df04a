#pragma once

#include "engine/math/Vector4.h"

namespace Talvik::Features::HoleMap {

// A fixed spherical-harmonics ambient light, in the shader constant layout.
struct AmbientSHLightingPreset {
  engine::Vector4 SHAr, SHAg, SHAb, SHBr, SHBg, SHBb, SHC;
};

class AmbientLightingOverride {
 public:
  AmbientLightingOverride() = delete;
  // Copies the preset into an order-2 probe and installs it as the scene's ambient light.
  static void ApplyToAmbientProbe(const AmbientSHLightingPreset& preset);
};

}  // namespace Talvik::Features::HoleMap
