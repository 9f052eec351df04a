#pragma once

#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Talvik::Features::HoleMap {

class IHoleMap;

// The biome's sun: colour, strength, and a per-hole direction taken from the first dogleg.
struct HoleMapSunSettings {
  engine::Color _sunColor{1.0f, 0.8980392f, 0.5803922f, 1.0f};
  float _sunIntensity = 2.2f;
  float _sunPitch = 35.0f;
  float _maxRandomAngle = 10.0f;
  float _sunRotationOffset = 20.0f;
  bool _applyRandomDirection = true;

  // Colours the hole map's sun and makes it the renderer's sun, then aims it along the first
  // dogleg; missing doglegs or points leave the direction as it was, with a warning.
  void ApplySettings(const IHoleMap& holeMap) const;
  // The sun's yaw for a first dogleg starting at first and continuing to second (world x, z).
  float SunYaw(engine::Vector2 first, engine::Vector2 second) const;
};

}  // namespace Talvik::Features::HoleMap
