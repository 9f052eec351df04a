#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "src/shared/settings/DistanceUnitType.h"
#include "src/shared/settings/ElevationUnitType.h"
#include "src/shared/settings/MeasurementUnitType.h"
#include "src/shared/settings/SpeedUnitType.h"
#include "src/shared/settings/UnitTypeEnumMethods.h"
#include "src/shared/util/ValueChangedEventArgs.h"

namespace Talvik::Shared {

// The user's unit choices, set by the host's settings messages. Everything starts at the
// first member in every run; nothing is restored from an earlier one.
//
// The updates log, store and raise on every call, also when the value is the same, and for
// any integer the caller passes: subscribers compare OldValue and NewValue themselves. The
// plain setters store silently.
class Measurement {
 public:
  // Type names are qualified here because the properties carry the same names.
  static Shared::MeasurementUnitType MeasurementUnitType();
  static void SetMeasurementUnitType(Shared::MeasurementUnitType value);
  static Shared::DistanceUnitType DistanceUnitType();
  static void SetDistanceUnitType(Shared::DistanceUnitType value);
  static Shared::DistanceUnitType PuttingDistanceUnitType();
  static void SetPuttingDistanceUnitType(Shared::DistanceUnitType value);
  static Shared::ElevationUnitType ElevationUnitType();
  static void SetElevationUnitType(Shared::ElevationUnitType value);
  static Shared::SpeedUnitType SpeedUnitType();
  static void SetSpeedUnitType(Shared::SpeedUnitType value);

  static engine::Event<const ValueChangedEventArgs<Shared::MeasurementUnitType>&>& MeasurementUnitTypeChanged();
  static engine::Event<const ValueChangedEventArgs<Shared::DistanceUnitType>&>& DistanceUnitTypeChanged();
  static engine::Event<const ValueChangedEventArgs<Shared::DistanceUnitType>&>& PuttingDistanceUnitTypeChanged();
  static engine::Event<const ValueChangedEventArgs<Shared::ElevationUnitType>&>& ElevationUnitTypeChanged();
  static engine::Event<const ValueChangedEventArgs<Shared::SpeedUnitType>&>& SpeedUnitTypeChanged();

  static void UpdateMeasurementUnitType(Shared::MeasurementUnitType newValue);
  static void UpdateDistanceUnitType(Shared::DistanceUnitType newValue);
  static void UpdatePuttingDistanceUnitType(Shared::DistanceUnitType newValue);
  static void UpdateElevationUnitType(Shared::ElevationUnitType newValue);
  static void UpdateSpeedUnitType(Shared::SpeedUnitType newValue);

  // An info line in the engine log.
  static void Log(std::string_view message);
};

}  // namespace Talvik::Shared
