#include "src/devtools/HostSettingsMocks.h"

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Resources.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/settings/SettingsNativeInterface.h"
#include "src/shared/ui/UITraits.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::Developer {
namespace {

template <class E>
std::string Name(E value) {
  return std::string(engine::EnumName(value));
}

bool HaveInterface(const engine::Ref<Shared::SettingsNativeInterface>& settings, const char* who) {
  if (settings) return true;
  engine::Log::Warning(std::string(who) + ": no settings message component in the scene; nothing sent.");
  return false;
}

}  // namespace

void MockMeasurement::Awake() {
  using Shared::Measurement;
  _canidateMeasurementUnitType = Measurement::MeasurementUnitType();
  _canidateDistanceUnitType = Measurement::DistanceUnitType();
  _canidatePuttingDistanceType = Measurement::PuttingDistanceUnitType();
  _canidateElevationUnitType = Measurement::ElevationUnitType();
  _canidateSpeedUnitType = Measurement::SpeedUnitType();
}

void MockMeasurement::Start() {
  _nativeInterface.Reset(engine::FindObjectOfType<Shared::SettingsNativeInterface>());
}

void MockMeasurement::SetMeasurement() {
  if (!HaveInterface(_nativeInterface, "MockMeasurement")) return;
  _nativeInterface->SetMeasurementUnitType(Name(_canidateMeasurementUnitType));
  _nativeInterface->SetDistanceUnitType(Name(_canidateDistanceUnitType));
  _nativeInterface->SetPuttingDistanceUnitType(Name(_canidatePuttingDistanceType));
  _nativeInterface->SetElevationUnitType(Name(_canidateElevationUnitType));
  _nativeInterface->SetSpeedUnitType(Name(_canidateSpeedUnitType));
}

const engine::MessageTable* MockMeasurement::Messages() const {
  using T = MockMeasurement;
  static const auto table = engine::MessageTable::Of<T>({{"SetMeasurement", &T::SetMeasurement}});
  return &table;
}

void MockUITraits::Awake() {
  _canidateColorMode = Shared::UITraits::ColorMode();
  _canidateDisplayOneScale = Shared::UITraits::DisplayOneScale();
  _canidateDisplayTwoScale = Shared::UITraits::DisplayTwoScale();
}

void MockUITraits::Start() {
  _nativeInterface.Reset(engine::FindObjectOfType<Shared::SettingsNativeInterface>());
}

void MockUITraits::SetUITraits() {
  if (!HaveInterface(_nativeInterface, "MockUITraits")) return;
  // The message's boolean means light mode.
  _nativeInterface->SetColorMode(_canidateColorMode == Shared::UIColorMode::Light ? "true" : "false");
  _nativeInterface->SetDisplayOneScale(Shared::NumberText::Float(_canidateDisplayOneScale));
  _nativeInterface->SetDisplayTwoScale(Shared::NumberText::Float(_canidateDisplayTwoScale));
}

const engine::MessageTable* MockUITraits::Messages() const {
  using T = MockUITraits;
  static const auto table = engine::MessageTable::Of<T>({{"SetUITraits", &T::SetUITraits}});
  return &table;
}

}  // namespace Talvik::Developer
