#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "src/shared/settings/WindConditions.h"

namespace Talvik::Shared {

// The course conditions. Setters raise their event, with the new value, only on a change:
// exact float comparison for stimp and air density, a squared difference of at least 1e-10
// for the wind velocity.
class EnvironmentSettings {
 public:
  static float StimpSpeed();
  static void SetStimpSpeed(float value);
  static float AirDensity();  // kg/m³
  static void SetAirDensity(float value);
  static engine::Vector3 WindVelocity();  // m/s, world axes
  static void SetWindVelocity(const engine::Vector3& value);
  // Qualified: the property carries the type's name.
  static Shared::WindConditions WindConditions();
  static void SetWindConditions(Shared::WindConditions value);

  // Derived from the velocity, no storage of their own.
  static float WindSpeed();
  // Keeps the direction; with no direction (velocity of 1e-5 or less) the speed is lost.
  static void SetWindSpeed(float value);
  // Signed degrees about up from forward (+z), in [-180, 180]; +90 blows toward +x.
  static float WindDirection();
  static void SetWindDirection(float value);
  static void SetWindDirectionAndSpeed(float direction, float speed);

  static engine::Event<float>& OnStimpSpeedChanged();
  static engine::Event<float>& OnAirDensityChanged();
  static engine::Event<const engine::Vector3&>& OnWindVelocityChanged();
  static engine::Event<Shared::WindConditions>& OnWindConditionsChanged();
};

}  // namespace Talvik::Shared
