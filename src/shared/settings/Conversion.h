/*
 * Converts lengths and speeds by multiplying with a fixed factor. Each function uses the constant
 * of its own direction, and all are constexpr, so they also work in constant expressions. No
 * conversion has an offset: 0 stays 0 and the sign is kept.
 */
#pragma once

namespace Talvik::Shared {

// Unit factors, one multiplication per pair. Metres to yards is the rounded 1.0936, not
// 1/0.9144, so converting there and back is not exact (100 m -> 109.36 yd -> 99.9988 m).
class Conversion {
 public:
  static constexpr float MetersToYardsConversionRate = 1.0936f;
  // Exact by definition, as are the inch, foot and mph to m/s factors, apart from float rounding.
  static constexpr float YardsToMetersConversionRate = 0.9144f;
  static constexpr float MetersToFeetConversionRate = 3.28084f;
  static constexpr float MetersToInchesConversionRate = 39.37008f;
  static constexpr float InchesToMetersConversionRate = 0.0254f;
  static constexpr float MetersToCentimetersConversionRate = 100.0f;
  static constexpr float FeetToMetersConversionRate = 0.3048f;
  static constexpr float MphToMpsConversionRate = 0.44704f;
  // The rounded reciprocal of 0.44704, so a round trip can differ in the last digits.
  static constexpr float MpsToMphConversionRate = 2.2369363f;
  static constexpr float MphToKmphConversionRate = 1.609344f;
  static constexpr float KmphToMphConversionRate = 0.6213712f;
  static constexpr float MpsToKmphConversionRate = 3.6f;

  // Pairs without a function can go through metres: 6 ft -> 1.8288 m -> about 2 yd.
  static constexpr float MetersToYards(float meters) { return meters * MetersToYardsConversionRate; }
  static constexpr float YardsToMeters(float yards) { return yards * YardsToMetersConversionRate; }
  static constexpr float MetersToFeet(float meters) { return meters * MetersToFeetConversionRate; }
  static constexpr float MetersToInches(float meters) { return meters * MetersToInchesConversionRate; }
  static constexpr float InchesToMeters(float inches) { return inches * InchesToMetersConversionRate; }
  static constexpr float MetersToCentimeters(float meters) { return meters * MetersToCentimetersConversionRate; }
  static constexpr float FeetToMeters(float feet) { return feet * FeetToMetersConversionRate; }
  static constexpr float MpsToMph(float mps) { return mps * MpsToMphConversionRate; }
  static constexpr float MphToMps(float mph) { return mph * MphToMpsConversionRate; }
  static constexpr float MphToKmph(float mph) { return mph * MphToKmphConversionRate; }
  static constexpr float KmphToMph(float kmph) { return kmph * KmphToMphConversionRate; }
  // 10 m/s gives 36 km/h.
  static constexpr float MpsToKmph(float mps) { return mps * MpsToKmphConversionRate; }
};

}  // namespace Talvik::Shared
