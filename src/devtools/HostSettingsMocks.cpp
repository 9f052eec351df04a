/*
 * Sends settings as text through the settings message component, the way the host would. Awake
 * copies the current settings into the candidates, Start looks the component up, and a later
 * message passes on all candidates of that mock. Values to try must therefore be set after Awake,
 * which overwrites them, and before the message is sent.
 */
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

// Units travel as the enumerator's name, not its number, so renaming an enumerator changes the
// text sent.
template <class E>
std::string Name(E value) {
  return std::string(engine::EnumName(value));
}

}  // namespace

void HostSettingsMock::Start() {
  _nativeInterface.Reset(engine::FindObjectOfType<Shared::SettingsNativeInterface>());
}

// Both senders call this first and stop on null, so without the component a message logs one
// warning and sends nothing; the same happens before Start has run.
Shared::SettingsNativeInterface* HostSettingsMock::Settings() const {
  if (_nativeInterface) return _nativeInterface.get();
  const std::string_view type = QualifiedTypeName();  // "Talvik.Developer.MockUITraits"
  // Keeps what follows the last dot, here MockUITraits; a name without a dot stays whole, because
  // npos + 1 wraps to 0.
  engine::Log::Warning(std::string(type.substr(type.rfind('.') + 1)) +
                       ": no settings message component in the scene; nothing sent.");
  return nullptr;
}

void MockMeasurement::Awake() {
  using Shared::Measurement;
  _canidateMeasurementUnitType = Measurement::MeasurementUnitType();
  _canidateDistanceUnitType = Measurement::DistanceUnitType();
  _canidatePuttingDistanceType = Measurement::PuttingDistanceUnitType();
  _canidateElevationUnitType = Measurement::ElevationUnitType();
  _canidateSpeedUnitType = Measurement::SpeedUnitType();
}

void MockMeasurement::SetMeasurement() {
  Shared::SettingsNativeInterface* settings = Settings();
  if (!settings) return;
  settings->SetMeasurementUnitType(Name(_canidateMeasurementUnitType));
  settings->SetDistanceUnitType(Name(_canidateDistanceUnitType));
  // Putting distance shares the enum of the distance unit but has a message of its own, so the two
  // can differ.
  settings->SetPuttingDistanceUnitType(Name(_canidatePuttingDistanceType));
  settings->SetElevationUnitType(Name(_canidateElevationUnitType));
  settings->SetSpeedUnitType(Name(_canidateSpeedUnitType));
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

void MockUITraits::SetUITraits() {
  Shared::SettingsNativeInterface* settings = Settings();
  if (!settings) return;
  // The message's boolean means light mode.
  settings->SetColorMode(_canidateColorMode == Shared::UIColorMode::Light ? "true" : "false");
  settings->SetDisplayOneScale(Shared::NumberText::Float(_canidateDisplayOneScale));
  settings->SetDisplayTwoScale(Shared::NumberText::Float(_canidateDisplayTwoScale));
}

const engine::MessageTable* MockUITraits::Messages() const {
  using T = MockUITraits;
  static const auto table = engine::MessageTable::Of<T>({{"SetUITraits", &T::SetUITraits}});
  return &table;
}

}  // namespace Talvik::Developer
