/*
 * Puts the process-wide settings stores into a known state around a test and turns change events
 * into short text records that tests compare as one list. The fixture resets the stores after the
 * base set-up and again before the base tear-down, so one test's values do not reach the next.
 * Subscriptions live as locals in a test body, so they have ended by the time the tear-down reset
 * runs.
 */
#pragma once

#include <string>
#include <vector>

#include "component/ComponentFixture.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "src/shared/display/DisplaySettings.h"
#include "src/shared/settings/DisplayOffsetSettings.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/settings/GameSettings.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/ui/UITraits.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::Test {

// The settings stores are process-wide: every test starts them from their start values
// through the plain setters (no events), and drops its own subscriptions when done.
inline void ResetSettingsStores() {
  using namespace Shared;
  Measurement::SetMeasurementUnitType(MeasurementUnitType::Metric);
  Measurement::SetDistanceUnitType(DistanceUnitType::Meters);
  Measurement::SetPuttingDistanceUnitType(DistanceUnitType::Meters);
  Measurement::SetElevationUnitType(ElevationUnitType::Meters);
  Measurement::SetSpeedUnitType(SpeedUnitType::MetersPerSecond);
  GameSettings::SetPuttMode(false);
  GameSettings::SetPuttModeForNextHole(false);
  GameSettings::SetGimmeMode(false);
  GameSettings::SetGimmeDistanceInMeters(GameSettings::DefaultGimmeDistance);
  GameSettings::SetChipMode(false);
  GameSettings::SetChipModeForNextHole(false);
  GameSettings::SetUseTerrainPenalty(true);
  GameSettings::SetTurnOrderMode(GameSettings::TurnOrder::Traditional);
  GameSettings::SetSoundEnabled(false);
  // The environment and display offset setters raise an event when the value changes, so a
  // listener still subscribed here would hear the reset.
  EnvironmentSettings::SetStimpSpeed(10.0f);
  EnvironmentSettings::SetAirDensity(1.225f);
  EnvironmentSettings::SetWindVelocity(engine::Vector3::zero());
  EnvironmentSettings::SetWindConditions(WindConditions::None);
  UITraits::SetColorMode(UIColorMode::Light);
  UITraits::SetDisplayOneScale(1.3f);
  UITraits::SetDisplayTwoScale(1.0f);
  DisplaySettings::SetRequestedExternalDisplayScreenSize(ScreenSize{});
  DisplaySettings::SetExternalDisplayMirrorMode(false);
  DisplayOffsetSettings::SetLeftDisplayOffsetValue(0.0f);
  DisplayOffsetSettings::SetRightDisplayOffsetValue(0.0f);
  DisplayOffsetSettings::SetActiveOffsetMode(DisplayOffsetMode::Right);
  DisplayOffsetSettings::SetDisplayOffsetEnabled(true);
}

// A subscription that ends with its scope.
template <class... Args>
class Subscription {
 public:
  template <class F>
  Subscription(engine::Event<Args...>& event, F handler) : _event(event), _token(event.Add(std::move(handler))) {}
  // The event is held by reference and must outlive the subscription.
  ~Subscription() { _event.Remove(_token); }
  // A copy would remove the same token a second time.
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

 private:
  engine::Event<Args...>& _event;
  engine::EventToken _token;
};

// Text of a value in event records: enum member names, floats in their shortest text.
template <class T>
std::string ValueText(const T& value) {
  // Values without a name, such as a cast 7, appear in records as their number.
  if constexpr (std::is_enum_v<T>) {
    return engine::EnumName(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    // Has to come before the fallback, where std::to_string would give 1 or 0.
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, float>) {
    // std::to_string would pad 0.6096 to 0.609600.
    return Shared::NumberText::Float(value);
  } else {
    return std::to_string(value);
  }
}

template <class T>
std::string ChangeText(const char* name, const Shared::ValueChangedEventArgs<T>& e) {
  // A change from Meters to Yards named Distance becomes "Distance(Meters,Yards)".
  return std::string(name) + "(" + ValueText(e.OldValue()) + "," + ValueText(e.NewValue()) + ")";
}

class SettingsStoresTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    ResetSettingsStores();
  }
  void TearDown() override {
    ResetSettingsStores();
    ComponentTest::TearDown();
  }
};

}  // namespace Talvik::Test
