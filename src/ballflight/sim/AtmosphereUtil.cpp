/*
 * Turns temperature, humidity and altitude into air density by adding the shares of water vapour
 * and dry air under the ideal gas law. With all defaults it gives about 1.2 kg/m³.
 */
#include "src/ballflight/sim/AtmosphereUtil.h"

#include <cmath>

namespace {
// Natural logarithm of BaroP0, 101.325 kPa.
constexpr float LnBaroP0 = 4.6183333f;
}  // namespace

float AtmosphereUtil::CalculateAirDensity(std::optional<float> temperature, std::optional<std::int32_t> humidity,
                                          std::optional<float> altitude) {
  const float kelvin = CelsiusToKelvin(temperature.value_or(StandardTempCelsius));
  const float fraction = static_cast<float>(humidity.value_or(StandardRelativeHumidity)) / 100.0f;
  const float pressure = GetAirPressureFromAltitude(altitude.value_or(StandardElevation));
  return CalculateAirDensity(pressure, kelvin, fraction);
}

float AtmosphereUtil::CalculateAirDensity(float airPressure, float temperature, float humidity) {
  const float vapour = CalculateVaporPressureOfWater(temperature, humidity);
  // Pressure arrives in kPa and vapour in Pa, hence the factor 1000; what vapour does not account
  // for is dry air.
  return (vapour * MolarMassWaterVapor + (airPressure * 1000.0f - vapour) * MolarMassDryAir) /
         (temperature * UniversalGasConstant);
}

float AtmosphereUtil::GetAirPressureFromAltitude(float altitude) {
  // At altitude 0 the inner logarithm is 0, which leaves exp(LnBaroP0) = 101.325 kPa.
  return std::exp(std::log(altitude / BaroAlpha1 + 1.0f) / BaroAlpha2 + LnBaroP0);
}

float AtmosphereUtil::CalculateVaporPressureOfWater(float temperature, float humidity) {
  const float celsius = KelvinToCelsius(temperature);
  return std::exp(SaturationVaporPressureConstant2 * celsius / (celsius + SaturationVaporPressureConstant3)) *
         SaturationVaporPressureConstant1 * humidity * 1000.0f;
}
