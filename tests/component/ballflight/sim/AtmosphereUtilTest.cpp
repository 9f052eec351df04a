/*
 * Pins air density, pressure, vapour pressure and temperature conversions to reference values, and
 * checks that the two ways of asking for density agree although they take different units.
 */
#include <gtest/gtest.h>

#include "src/ballflight/sim/AtmosphereUtil.h"

namespace Talvik::Test {
namespace {

TEST(AtmosphereUtilTest, DensityOfStandardAndMoistAir) {
  EXPECT_NEAR(AtmosphereUtil::CalculateAirDensity(), 1.1996f, 5e-4f);
  EXPECT_NEAR(AtmosphereUtil::GetAirPressureFromAltitude(0.0f), 101.325f, 1e-3f);
  EXPECT_NEAR(AtmosphereUtil::GetAirPressureFromAltitude(1000.0f), 90.115f, 0.01f);
  // Thinner air up a mountain.
  EXPECT_NEAR(AtmosphereUtil::CalculateAirDensity(std::nullopt, std::nullopt, 1000.0f), 1.0669f, 5e-4f);

  const float kelvin = AtmosphereUtil::CelsiusToKelvin(20.0f);
  // Twice 1169.1 is about 2338 Pa, the saturation pressure of water at 20 °C, so 0.5 is humidity
  // as a fraction. This result is in pascals, while the air pressures above are in kilopascals.
  EXPECT_NEAR(AtmosphereUtil::CalculateVaporPressureOfWater(kelvin, 0.5f), 1169.1f, 1.0f);
  EXPECT_NEAR(AtmosphereUtil::CalculateAirDensity(20.0f, 50, 0.0f), 1.1989f, 5e-4f);
  // The pressure form takes kelvin and a fraction.
  EXPECT_FLOAT_EQ(AtmosphereUtil::CalculateAirDensity(101.325f, kelvin, 0.5f),
                  AtmosphereUtil::CalculateAirDensity(20.0f, 50, 0.0f));
}

TEST(AtmosphereUtilTest, TemperatureConversions) {
  EXPECT_FLOAT_EQ(AtmosphereUtil::FahrenheitToCelsius(212.0f), 100.0f);
  EXPECT_FLOAT_EQ(AtmosphereUtil::FahrenheitToCelsius(32.0f), 0.0f);
  EXPECT_FLOAT_EQ(AtmosphereUtil::CelsiusToKelvin(0.0f), 273.15f);
  EXPECT_FLOAT_EQ(AtmosphereUtil::KelvinToCelsius(273.15f), 0.0f);
}

}  // namespace
}  // namespace Talvik::Test
