/*
 * Holds the process-wide playing conditions and announces changes. Wind is stored as one velocity
 * vector; speed and direction are computed from it, and their setters build a new vector and pass
 * it to SetWindVelocity, so every wind change goes through one comparison and one event. The wind
 * conditions value is separate: setting it leaves the velocity alone, and the reverse.
 */
#include "src/shared/settings/EnvironmentSettings.h"

#include "src/shared/util/VectorExtensionMethods.h"

namespace Talvik::Shared {
namespace {

struct State {
  float stimpSpeed = 10.0f;
  float airDensity = 1.225f;
  engine::Vector3 windVelocity = engine::Vector3::zero();
  Shared::WindConditions windConditions = Shared::WindConditions::None;
};

State& Store() {
  static State state;
  return state;
}

}  // namespace

float EnvironmentSettings::StimpSpeed() { return Store().stimpSpeed; }

void EnvironmentSettings::SetStimpSpeed(float value) {
  if (Store().stimpSpeed == value) return;
  // Stored before the event, so a subscriber that calls the getter sees the new value.
  Store().stimpSpeed = value;
  OnStimpSpeedChanged().Raise(value);
}

float EnvironmentSettings::AirDensity() { return Store().airDensity; }

void EnvironmentSettings::SetAirDensity(float value) {
  if (Store().airDensity == value) return;
  Store().airDensity = value;
  OnAirDensityChanged().Raise(value);
}

engine::Vector3 EnvironmentSettings::WindVelocity() { return Store().windVelocity; }

void EnvironmentSettings::SetWindVelocity(const engine::Vector3& value) {
  // The vector equality: below 1e-10 squared counts as the same wind.
  if (Store().windVelocity == value) return;
  // Skipped steps are measured against the last stored wind, so a slow drift is taken up once it
  // adds up to 1e-5.
  Store().windVelocity = value;
  OnWindVelocityChanged().Raise(value);
}

Shared::WindConditions EnvironmentSettings::WindConditions() { return Store().windConditions; }

void EnvironmentSettings::SetWindConditions(Shared::WindConditions value) {
  if (Store().windConditions == value) return;
  Store().windConditions = value;
  OnWindConditionsChanged().Raise(value);
}

float EnvironmentSettings::WindSpeed() { return Store().windVelocity.magnitude(); }

// Wind (3, 0, 4) has speed 5; setting 10 gives (6, 0, 8). A negative speed reverses the direction.
void EnvironmentSettings::SetWindSpeed(float value) { SetWindVelocity(Store().windVelocity.normalized() * value); }

float EnvironmentSettings::WindDirection() {
  return engine::Vector3::SignedAngle(engine::Vector3::forward(), Store().windVelocity, engine::Vector3::up());
}

// In calm air the speed is 0, so the new direction is not kept.
void EnvironmentSettings::SetWindDirection(float value) { SetWindDirectionAndSpeed(value, WindSpeed()); }

void EnvironmentSettings::SetWindDirectionAndSpeed(float direction, float speed) {
  // Turning forward about up gives a level wind, so any vertical part of the old velocity is
  // dropped.
  SetWindVelocity(VectorExtensionMethods::Rotate(engine::Vector3::forward() * speed, direction, engine::Vector3::up()));
}

engine::Event<float>& EnvironmentSettings::OnStimpSpeedChanged() {
  static engine::Event<float> event;
  return event;
}
engine::Event<float>& EnvironmentSettings::OnAirDensityChanged() {
  static engine::Event<float> event;
  return event;
}
engine::Event<const engine::Vector3&>& EnvironmentSettings::OnWindVelocityChanged() {
  static engine::Event<const engine::Vector3&> event;
  return event;
}
engine::Event<Shared::WindConditions>& EnvironmentSettings::OnWindConditionsChanged() {
  static engine::Event<Shared::WindConditions> event;
  return event;
}

}  // namespace Talvik::Shared
