/*
 * Holds the user's units of measurement in one process-wide State and announces updates to them.
 * Getters and plain setters access the state directly, without log or event. Each Update method
 * hands its field, its event and a log label to the shared template, which logs, stores and then
 * raises. The five units are independent: changing the measurement system does not adjust the
 * distance, elevation or speed units, so a caller switching systems has to update each one.
 */
#include "src/shared/settings/Measurement.h"

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

namespace Talvik::Shared {
namespace {

// Everything starts metric, with speed in metres per second, until a setter or an Update method is
// called.
struct State {
  Shared::MeasurementUnitType measurement = Shared::MeasurementUnitType::Metric;
  Shared::DistanceUnitType distance = Shared::DistanceUnitType::Meters;
  Shared::DistanceUnitType puttingDistance = Shared::DistanceUnitType::Meters;
  Shared::ElevationUnitType elevation = Shared::ElevationUnitType::Meters;
  Shared::SpeedUnitType speed = Shared::SpeedUnitType::MetersPerSecond;
};

State& Store() {
  static State state;
  return state;
}

// Log, read the old value, store, raise only when someone listens.
template <class T>
void Update(const char* label, T& slot, T newValue, engine::Event<const ValueChangedEventArgs<T>&>& event) {
  // There is no equality test, so setting the current unit again still logs and raises, with equal
  // old and new values. A handler that needs a real change has to compare them, and one that calls
  // the same Update unconditionally would trigger itself again.
  Measurement::Log(std::string(label) + engine::EnumName(newValue));
  T oldValue = slot;
  // Stored before the raise, so handlers that format text through the getters already get the new
  // unit.
  slot = newValue;
  if (event.HasListeners()) event.Raise(ValueChangedEventArgs<T>(oldValue, newValue));
}

}  // namespace

// Inside the class these names mean the static methods, which hide the enums of the same name; the
// Shared:: prefix reaches the types.
Shared::MeasurementUnitType Measurement::MeasurementUnitType() { return Store().measurement; }
void Measurement::SetMeasurementUnitType(Shared::MeasurementUnitType value) { Store().measurement = value; }
Shared::DistanceUnitType Measurement::DistanceUnitType() { return Store().distance; }
void Measurement::SetDistanceUnitType(Shared::DistanceUnitType value) { Store().distance = value; }
Shared::DistanceUnitType Measurement::PuttingDistanceUnitType() { return Store().puttingDistance; }
void Measurement::SetPuttingDistanceUnitType(Shared::DistanceUnitType value) { Store().puttingDistance = value; }
Shared::ElevationUnitType Measurement::ElevationUnitType() { return Store().elevation; }
void Measurement::SetElevationUnitType(Shared::ElevationUnitType value) { Store().elevation = value; }
Shared::SpeedUnitType Measurement::SpeedUnitType() { return Store().speed; }
void Measurement::SetSpeedUnitType(Shared::SpeedUnitType value) { Store().speed = value; }

engine::Event<const ValueChangedEventArgs<Shared::MeasurementUnitType>&>& Measurement::MeasurementUnitTypeChanged() {
  static engine::Event<const ValueChangedEventArgs<Shared::MeasurementUnitType>&> event;
  return event;
}
engine::Event<const ValueChangedEventArgs<Shared::DistanceUnitType>&>& Measurement::DistanceUnitTypeChanged() {
  static engine::Event<const ValueChangedEventArgs<Shared::DistanceUnitType>&> event;
  return event;
}
// Has the same type as DistanceUnitTypeChanged but is a separate object, so a subscriber
// interested in both distances must subscribe to both.
engine::Event<const ValueChangedEventArgs<Shared::DistanceUnitType>&>& Measurement::PuttingDistanceUnitTypeChanged() {
  static engine::Event<const ValueChangedEventArgs<Shared::DistanceUnitType>&> event;
  return event;
}
engine::Event<const ValueChangedEventArgs<Shared::ElevationUnitType>&>& Measurement::ElevationUnitTypeChanged() {
  static engine::Event<const ValueChangedEventArgs<Shared::ElevationUnitType>&> event;
  return event;
}
engine::Event<const ValueChangedEventArgs<Shared::SpeedUnitType>&>& Measurement::SpeedUnitTypeChanged() {
  static engine::Event<const ValueChangedEventArgs<Shared::SpeedUnitType>&> event;
  return event;
}

void Measurement::UpdateMeasurementUnitType(Shared::MeasurementUnitType newValue) {
  Update("Measurement unit type changed: ", Store().measurement, newValue, MeasurementUnitTypeChanged());
}
void Measurement::UpdateDistanceUnitType(Shared::DistanceUnitType newValue) {
  Update("Distance unit type changed: ", Store().distance, newValue, DistanceUnitTypeChanged());
}
// Affects only distances shown while putting; the general distance unit keeps its value.
void Measurement::UpdatePuttingDistanceUnitType(Shared::DistanceUnitType newValue) {
  Update("Putting distance unit type changed: ", Store().puttingDistance, newValue, PuttingDistanceUnitTypeChanged());
}
void Measurement::UpdateElevationUnitType(Shared::ElevationUnitType newValue) {
  Update("Elevation unit type changed: ", Store().elevation, newValue, ElevationUnitTypeChanged());
}
void Measurement::UpdateSpeedUnitType(Shared::SpeedUnitType newValue) {
  Update("Speed unit type changed: ", Store().speed, newValue, SpeedUnitTypeChanged());
}

// Within this class a bare Log means this method, so the engine's logger needs its full name.
void Measurement::Log(std::string_view message) { engine::Log::Info(message); }

}  // namespace Talvik::Shared
