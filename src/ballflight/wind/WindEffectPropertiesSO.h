/*
 * Carries four wind look values that are fixed at construction and read through getters;
 * WindManager hands them to the shaders each time it publishes the wind.
 */
#pragma once

namespace Talvik::Features::Wind {

// How the wind moves vegetation and flags in the shaders.
class WindEffectPropertiesSO {
 public:
  WindEffectPropertiesSO() = default;
  WindEffectPropertiesSO(float movementSpeed, float movementScale, float verticalAmplitude, float directionalAmplitude)
      : _movementSpeed(movementSpeed),
        _movementScale(movementScale),
        _verticalAmplitude(verticalAmplitude),
        _directionalAmplitude(directionalAmplitude) {}

  float MovementSpeed() const { return _movementSpeed; }
  float MovementScale() const { return _movementScale; }
  float VerticalAmplitude() const { return _verticalAmplitude; }
  float DirectionalAmplitude() const { return _directionalAmplitude; }

 private:
  // A default-constructed object keeps these values, and WindManager falls back on one when no
  // properties are assigned.
  float _movementSpeed = 1.5f;
  float _movementScale = 0.43f;
  float _verticalAmplitude = 1.5f;
  float _directionalAmplitude = 2.7f;
};

}  // namespace Talvik::Features::Wind
