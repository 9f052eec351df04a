/*
 * Picks a random wind speed within the band of the current conditions, stores it with a direction
 * in EnvironmentSettings, and sends the stored wind to the shaders. The settings are the shared
 * state: GenerateWind writes them and PublishShaderWind reads them back. Awake runs both once,
 * then subscribes each to its own change event until destruction.
 */
#include "src/ballflight/wind/WindManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Random.h"
#include "engine/math/Vector4.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/settings/EnvironmentSettings.h"

namespace Talvik::Features::Wind {

using Shared::EnvironmentSettings;

void WindManager::Awake() {
  Singleton<WindManager>::Awake();
  // A duplicate instance stops here, so it neither generates wind nor subscribes.
  if (Instance() != this) return;
  // Filled before GenerateWind, which treats an index outside the table as calm.
  _windSpeedRanges = {{0.0f, 0.0f},
                      {LowWindMinSpeed, LowWindMaxSpeed},
                      {LowWindMaxSpeed, MediumWindMaxSpeed},
                      {MediumWindMaxSpeed, HighWindMaxSpeed}};
  GenerateWind();
  // The velocity subscription does not exist yet, so the first wind has to be published by hand.
  PublishShaderWind();
  _conditionsToken = EnvironmentSettings::OnWindConditionsChanged().Add(
      this, [this](Shared::WindConditions) { GenerateWind(); });
  _velocityToken = EnvironmentSettings::OnWindVelocityChanged().Add(
      this, [this](const engine::Vector3&) { PublishShaderWind(); });
}

void WindManager::OnDestroy() {
  Singleton<WindManager>::OnDestroy();
  EnvironmentSettings::OnWindConditionsChanged().Remove(_conditionsToken);
  EnvironmentSettings::OnWindVelocityChanged().Remove(_velocityToken);
}

void WindManager::GenerateWind() {
  // A wind already blowing keeps its direction when the conditions change; only a calm one draws a
  // new heading in degrees.
  const float direction = EnvironmentSettings::WindVelocity().sqrMagnitude() > 0.0f
                              ? EnvironmentSettings::WindDirection()
                              : static_cast<float>(engine::Random::Range(0, 360));
  const auto index = static_cast<std::size_t>(EnvironmentSettings::WindConditions());
  // The store accepts only the four conditions; anything else blows calm.
  const auto band = index < _windSpeedRanges.size() ? _windSpeedRanges[index] : std::pair<float, float>{0.0f, 0.0f};
  // The bands are in mph and the settings take metres per second: the 1 to 10 mph band gives about
  // 0.45 to 4.47.
  const float speed = engine::Random::Range(band.first, band.second) * MphToMetresPerSecond;
  EnvironmentSettings::SetWindDirectionAndSpeed(direction, speed);
}

void WindManager::PublishShaderWind() {
  static const WindEffectPropertiesSO defaults;
  const WindEffectPropertiesSO& look = _windEffectProperties ? *_windEffectProperties : defaults;
  const engine::Vector3 velocity = EnvironmentSettings::WindVelocity();
  const float speed = EnvironmentSettings::WindSpeed();
  engine::Vector2 direction = DefaultWindVector;
  if (speed > 0.0f) {
    const engine::Vector2 flat(velocity.x, velocity.z);
    const float length = flat.magnitude();
    // The shader direction is horizontal, x and z only. A wind with almost no horizontal part
    // gives a zero vector instead of a division by a tiny length.
    direction = length > 1e-5f ? flat / length : engine::Vector2(0.0f, 0.0f);
  }
  // Strength rises from 0.3 in calm to 0.5 at a speed of 7 and stays there; a speed of 3.5 gives
  // 0.4, and a shadow speed of 0.5.
  const float strength = std::clamp(0.3f + (0.5f - 0.3f) * speed / 7.0f, 0.3f, 0.5f);
  const float shadowSpeed = std::clamp(speed / 7.0f, 0.0f, 1.0f);
  Shared::ShaderGlobalsUtil::SetWindProperties(engine::Vector4(direction.x, direction.y, 0.0f, 0.0f), speed,
                                               look.MovementSpeed(), look.MovementScale(), look.VerticalAmplitude(),
                                               look.DirectionalAmplitude(), strength, shadowSpeed);
}

}  // namespace Talvik::Features::Wind
