#pragma once

#include <cstdint>
#include <optional>

// Density of moist air from weather values, and the temperature conversions it needs.
class AtmosphereUtil {
 public:
  static constexpr float UniversalGasConstant = 8.3144598f;            // J/(mol K)
  static constexpr float SaturationVaporPressureConstant1 = 0.61078f;  // kPa
  static constexpr float SaturationVaporPressureConstant2 = 17.27f;
  static constexpr float SaturationVaporPressureConstant3 = 237.3f;  // °C
  static constexpr float MolarMassDryAir = 0.0289652f;               // kg/mol
  static constexpr float MolarMassWaterVapor = 0.018016f;            // kg/mol
  static constexpr float BaroAlpha1 = 44330.766f;                    // m
  static constexpr float BaroAlpha2 = -0.19026253f;
  static constexpr float BaroP0 = 101.325f;  // kPa
  static constexpr float StandardTempCelsius = 21.111f;
  static constexpr std::int32_t StandardRelativeHumidity = 0;
  static constexpr float StandardElevation = 0.0f;  // m

  // kg/m³ from °C (default 21.111), humidity in whole percent (default 0) and altitude in
  // metres (default 0).
  static float CalculateAirDensity(std::optional<float> temperature = std::nullopt,
                                   std::optional<std::int32_t> humidity = std::nullopt,
                                   std::optional<float> altitude = std::nullopt);
  // Plain numbers in the same units; without it (20.0f, 50, 0.0f) would pick the pressure form.
  static float CalculateAirDensity(float temperature, std::int32_t humidity, float altitude) {
    return CalculateAirDensity(std::optional<float>(temperature), std::optional<std::int32_t>(humidity),
                               std::optional<float>(altitude));
  }
  // kg/m³ from kPa, kelvin and relative humidity as a fraction 0..1.
  static float CalculateAirDensity(float airPressure, float temperature, float humidity);

  static float GetAirPressureFromAltitude(float altitude);                 // kPa
  static float CalculateVaporPressureOfWater(float temperature, float humidity);  // Pa; kelvin, fraction

  static float CelsiusToKelvin(float celsius) { return celsius + 273.15f; }
  static float KelvinToCelsius(float kelvin) { return kelvin - 273.15f; }
  static float FahrenheitToCelsius(float fahrenheit) { return (fahrenheit - 32.0f) * 5.0f / 9.0f; }
};
