/*
 * Applies a biome's sun colour and strength, then turns the light to a yaw computed from the first
 * two points of the first dogleg. The variation in yaw comes from the angle itself, so the same
 * hole gets the same sun on each load.
 */
#include "src/environment/biome/HoleMapSunSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/IHoleMap.h"

namespace Talvik::Features::HoleMap {

float HoleMapSunSettings::SunYaw(engine::Vector2 first, engine::Vector2 second) const {
  const double dx = static_cast<double>(first.x) - second.x;
  const double dz = static_cast<double>(first.y) - second.y;
  // Signed angle from d to (1, 0): zero counts as positive.
  const double lengths = std::sqrt(dx * dx + dz * dz);
  double angle = 0.0;
  // Coincident points keep angle 0 instead of dividing by zero; the clamp stops rounding from
  // handing acos a value outside its domain.
  if (lengths >= 1e-15) angle = std::acos(std::clamp(dx / lengths, -1.0, 1.0)) * 180.0 / 3.14159265358979323846;
  float a = static_cast<float>(dz > 0 ? -angle : angle);
  // The fraction of a degree serves as a repeatable random number. With the default fields, 30.75
  // gives f = 0.75, so the result is 210.75 + 5 - 20 = 195.75.
  const float f = std::fabs(std::fmod(a, 1.0f));
  float offset = _sunRotationOffset;
  if (_applyRandomDirection && f > 0.5f) {
    a += 180.0f;
    offset = -offset;
  }
  return a + (2.0f * f - 1.0f) * _maxRandomAngle + offset;
}

void HoleMapSunSettings::ApplySettings(const IHoleMap& holeMap) const {
  engine::Light* sun = holeMap.Sun();
  if (sun) {
    sun->color = _sunColor;
    sun->intensity = _sunIntensity;
    engine::RenderSettings::sun = sun;
  }
  const HoleInfo* info = holeMap.HoleInfo();
  if (!info || info->Doglegs.empty()) {
    engine::Log::Warning("No doglegs found in hole info.");
    return;
  }
  const auto& points = info->Doglegs.front().DoglegPoints;
  if (points.size() < 2) {
    engine::Log::Warning("Could not initialize sun angle.");
    return;
  }
  if (!sun) return;
  const float yaw = SunYaw(points[0], points[1]);
  engine::Transform* t = sun->transform();
  // fmod keeps the sign of its input, so a roll of -30 becomes 330 in the next step.
  float roll = std::fmod(t->eulerAngles().z, 360.0f);
  if (roll < 0) roll += 360.0f;
  t->SetEulerAngles({_sunPitch, yaw, roll});
}

}  // namespace Talvik::Features::HoleMap
