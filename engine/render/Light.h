#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light; the component's one real light is the directional sun, which shines
// along its transform's forward.
class Light final : public Behaviour {
  TALVIK_TYPE("UnityEngine.Light")
  TALVIK_REGISTERED(Light)
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;
  int cullingMask = -1;

};

}  // namespace engine
