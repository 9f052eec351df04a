/*
 * Turns named text messages from the host into settings. Messages ties each name to a member
 * function; most of these convert the text and call an Update or Set function on a static store
 * such as Measurement, GameSettings or UITraits. Conversion comes before the store call, so a
 * refused value leaves the earlier setting in place. Area and screen size texts go to UITraits
 * unparsed, and a few messages are just logged. The messages can arrive in any order, but where
 * two write the same setting, the later one wins.
 */
#include "src/shared/settings/SettingsNativeInterface.h"

#include <cmath>
#include <optional>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "src/shared/display/DisplaySettings.h"
#include "src/shared/display/ScreenSize.h"
#include "src/shared/host/Locale.h"
#include "src/shared/settings/DisplayOffsetSettings.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/settings/GameSettings.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/settings/MeasurementUtil.h"
#include "src/shared/settings/SettingsTextParsing.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Shared {
namespace {

using engine::Log;

// Boolean messages: on success pass the value on, else the warning.
template <class Apply>
void WithBoolean(const std::string& text, const char* invalidWarning, Apply apply) {
  // Case is ignored and surrounding white space and NULs are trimmed, so " TRUE " reads as true,
  // while "1" and "yes" get the warning. The callable runs at most once, before this function
  // returns, and not at all on bad text.
  bool value = false;
  if (!SettingsTextParsing::TryParseBoolean(text, value)) {
    Log::Warning(invalidWarning);
    return;
  }
  apply(value);
}

}  // namespace

void SettingsNativeInterface::SetMeasurementUnitType(const std::string& id) {
  Log::Info("Received SetMeasurementUnitType message. id = " + id);
  // The zero value (Metric) is just a starting point for the parser; the return below keeps it
  // from reaching the store when the text is bad.
  MeasurementUnitType value{};
  if (!MeasurementUtil::ParseMeasurementUnitType(id, value)) {
    Log::Warning("Cannot set MeasurementUnitType : Invalid enum.");
    return;
  }
  // Measurement raises its event even when the unit is unchanged, so a repeated message notifies
  // the subscribers again.
  Measurement::UpdateMeasurementUnitType(value);
}

void SettingsNativeInterface::SetDistanceUnitType(const std::string& id) {
  Log::Info("Received SetDistanceUnitType message. id = " + id);
  DistanceUnitType value{};
  if (!MeasurementUtil::ParseDistanceUnitType(id, value)) {
    Log::Warning("Cannot set DistanceUnitType : Invalid enum.");
    return;
  }
  // Parsing proves just that the text fits the enum. Units the user may not pick are stopped here,
  // because Measurement stores whatever it is given. This refusal is logged as info, unlike the
  // warning for unreadable text.
  if (!UnitTypeEnumMethods::IsUserConfigurable(value)) {
    Log::Info("Invalid distance unit choice: " + engine::EnumName(value));
    return;
  }
  Measurement::UpdateDistanceUnitType(value);
}

void SettingsNativeInterface::SetPuttingDistanceUnitType(const std::string& id) {
  Log::Info("Received SetPuttingDistanceUnitType message. id = " + id);
  DistanceUnitType value{};
  if (!MeasurementUtil::ParseDistanceUnitType(id, value)) {
    Log::Warning("Cannot set PuttingDistanceUnitType : Invalid enum.");
    return;
  }
  // There is no IsUserConfigurable check on this path, so putting can use a unit that
  // SetDistanceUnitType would refuse.
  Measurement::UpdatePuttingDistanceUnitType(value);
}

void SettingsNativeInterface::SetElevationUnitType(const std::string& id) {
  Log::Info("Received SetElevationUnitType message. id = " + id);
  ElevationUnitType value{};
  if (!MeasurementUtil::ParseElevationUnitType(id, value)) {
    Log::Warning("Cannot set ElevationUnitType : Invalid enum.");
    return;
  }
  // The same second gate as for distance: a readable but non-configurable unit is logged by name
  // and the stored elevation unit stays.
  if (!UnitTypeEnumMethods::IsUserConfigurable(value)) {
    Log::Info("Invalid elevation unit choice: " + engine::EnumName(value));
    return;
  }
  Measurement::UpdateElevationUnitType(value);
}

void SettingsNativeInterface::SetSpeedUnitType(const std::string& id) {
  Log::Info("Received SetSpeedUnitType message. id = " + id);
  SpeedUnitType value{};
  if (!MeasurementUtil::ParseSpeedUnitType(id, value)) {
    Log::Warning("Cannot set SpeedUnitType : Invalid enum.");
    return;
  }
  // Whatever speed unit parses is stored; this enum has no user-choice check here.
  Measurement::UpdateSpeedUnitType(value);
}

void SettingsNativeInterface::SetAirDensity(const std::string& id) {
  Log::Info("Received SetAirDensity message. id = " + id);
  float value = 0.0f;
  // Commas count as decimal points: "1,225" and "1.225" both give 1.225. Text with both marks
  // fails, since "1.225,0" becomes "1.225.0" and the second point is left over.
  if (!SettingsTextParsing::TryParseDecimal(id, value)) {
    // Logs the text with its commas replaced, which is the form the number reader saw.
    Log::Info("Cannot set SetAirDensity: Invalid value: " + SettingsTextParsing::ReplaceDecimalComma(id));
    return;
  }
  EnvironmentSettings::SetAirDensity(value);
}

void SettingsNativeInterface::SetWindConditions(const std::string& id) {
  Log::Info("Received SetWindConditions message. id = " + id);
  WindConditions value{};
  if (!SettingsTextParsing::TryParseEnum(id, value)) {
    Log::Warning("Received invalid WindConditions from native interface: " + id);
    return;
  }
  EnvironmentSettings::SetWindConditions(value);
}

void SettingsNativeInterface::SetChipMode(const std::string& id) {
  Log::Info("Received ChipMode message. id = " + id);
  // One flag sets both the current mode and the one kept for the next hole, so a differing
  // next-hole value set earlier is overwritten.
  WithBoolean(id, "Cannot set chip mode : Invalid bool.", [](bool value) {
    GameSettings::UpdateChipMode(value);
    GameSettings::UpdateChipModeForNextHole(value);
  });
}

// The level is not parsed and no setting changes, so text of any form is accepted.
void SettingsNativeInterface::BatteryLevelUpdated(const std::string& batteryLevel) {
  Log::Info("Received BatteryLevelUpdated message. batteryLevel = " + batteryLevel);
}

void SettingsNativeInterface::SetBatteryStatusType(const std::string& id) {
  Log::Info("Received BatteryStatusType message. id = " + id);
}

void SettingsNativeInterface::SetColorMode(const std::string& value) {
  Log::Info("Received SetColorMode message. value = " + value);
  // The flag means "light": "true" selects Light and "false" selects Dark.
  WithBoolean(value, "Cannot set ColorMode : Invalid bool.", [](bool light) {
    UITraits::UpdateColorMode(light ? UIColorMode::Light : UIColorMode::Dark);
  });
}

void SettingsNativeInterface::SetDisplayOneScale(const std::string& value) {
  Log::Info("Received SetDisplayOneScale message. value = " + value);
  float scale = 0.0f;
  // A comma is never a thousands separator here: "1,000" becomes "1.000" and gives a scale of 1,
  // not 1000. Failure is logged as info and the old scale stays.
  if (!SettingsTextParsing::TryParseDecimal(value, scale)) {
    Log::Info("Cannot set DisplayOneScale: Invalid value.");
    return;
  }
  UITraits::UpdateDisplayOneScale(scale);
}

void SettingsNativeInterface::SetDisplayTwoScale(const std::string& value) {
  Log::Info("Received SetDisplayTwoScale message. value = " + value);
  float scale = 0.0f;
  // Same number rules as display one; the two scales are set independently.
  if (!SettingsTextParsing::TryParseDecimal(value, scale)) {
    Log::Info("Cannot set DisplayTwoScale: Invalid value.");
    return;
  }
  UITraits::UpdateDisplayTwoScale(scale);
}

void SettingsNativeInterface::SetPuttingMode(const std::string& value) {
  Log::Info("Received SetPuttingMode message. value = " + value);
  // Three settings follow this flag: putting now, putting on the next hole, and gimme mode.
  // Because the next-hole value is overwritten, a separate choice for it must be sent afterwards.
  // "true" here and then "false" to SetPuttingModeForNextHole leaves putting on now and off next;
  // in the reverse order both end up on.
  WithBoolean(value, "Cannot set putting mode : Invalid bool.", [](bool on) {
    GameSettings::UpdatePuttMode(on);
    GameSettings::UpdatePuttModeForNextHole(on);
    GameSettings::UpdateGimmeMode(on);
  });
}

void SettingsNativeInterface::SetPuttingModeForNextHole(const std::string& value) {
  Log::Info("Received SetPuttingModeForNextHole message. value = " + value);
  // Writes the next-hole value alone; the current putting mode and gimme mode stay as they are.
  WithBoolean(value, "Cannot set putting mode for next hole : Invalid bool.",
              [](bool on) { GameSettings::UpdatePuttModeForNextHole(on); });
}

void SettingsNativeInterface::SetStimpSpeed(const std::string& value) {
  Log::Info("Received SetStimpSpeed message. value = " + value);
  // Text can parse and still be refused: "0" and "-3" fail the sign test, and "1e-60" is too small
  // for a float, reads as 0 and fails too. Writing the test as !(speed > 0) also turns away NaN,
  // which speed <= 0 would let through. The former speed stays in each case.
  float speed = 0.0f;
  // The green's rolling resistance divides by the stimp: only a positive, finite speed is one.
  if (!SettingsTextParsing::TryParseDecimal(value, speed) || !(speed > 0.0f) || !std::isfinite(speed)) {
    Log::Info("Cannot set StimpSpeed: Invalid value: " + SettingsTextParsing::ReplaceDecimalComma(value));
    return;
  }
  EnvironmentSettings::SetStimpSpeed(speed);
}

void SettingsNativeInterface::SetExternalDisplayMirrorMode(const std::string& value) {
  Log::Info("Received SetExternalDisplayMirrorMode message. value = " + value);
  WithBoolean(value, "Cannot set mirror mode : Invalid bool.",
              [](bool on) { DisplaySettings::UpdateExternalDisplayMirrorMode(on); });
}

void SettingsNativeInterface::SetUnityViewDimensionsIntermediate(const std::string& value) {
  Log::Info("Received SetUnityViewDimensionsIntermediate message. value = " + value);
}

void SettingsNativeInterface::SetUnityViewDimensionsStationary(const std::string& value) {
  Log::Info("Received SetUnityViewDimensionsStationary message. value = " + value);
}

void SettingsNativeInterface::SetExternalDisplayScreenSize(const std::string& value) {
  Log::Info("Received SetExternalDisplayScreenSize message. value = " + value);
  std::optional<ScreenSize> size = ScreenSize::CreateFromJSON(value);  // may raise: see header
  // Failure has two forms: an empty optional ends here with a warning, while an exception has
  // already left the handler. The requested size is unchanged in both.
  if (!size) {
    Log::Warning("Received invalid screen size");
    return;
  }
  DisplaySettings::UpdateRequestedExternalDisplayScreenSize(*size);
}

void SettingsNativeInterface::SetRightScreenOffset(const std::string& value) {
  Log::Info("Received SetRightScreenOffset message. value = " + value);
  float offset = 0.0f;
  // This reader treats a comma after a digit as a group separator and skips it, so "1,5" gives 15
  // and "1.5" gives 1.5, unlike the scale messages. Bad text keeps the old offset and adds no log
  // line beyond the one on arrival.
  if (SettingsTextParsing::TryParseCurrentCultureDecimal(value, offset))
    DisplayOffsetSettings::SetRightDisplayOffsetValue(offset);
}

void SettingsNativeInterface::SetLeftScreenOffset(const std::string& value) {
  Log::Info("Received SetLeftScreenOffset message. value = " + value);
  float offset = 0.0f;
  // Same reader as the right offset, with the same comma rule and the same quiet failure.
  if (SettingsTextParsing::TryParseCurrentCultureDecimal(value, offset))
    DisplayOffsetSettings::SetLeftDisplayOffsetValue(offset);
}

// The message carries no text, so the new language is not known here; Locale is just told that it
// changed.
void SettingsNativeInterface::OnSystemLanguageChanged() {
  Log::Info("Received OnSystemLanguageChanged message");
  Locale::SetOnSystemLanguageChanged();
}

void SettingsNativeInterface::SetSystemGestureArea(const std::string& value) {
  Log::Info("Received SetSystemGestureArea message");
  // The text goes on as received and the log line leaves it out, so a bad area cannot be spotted
  // from this handler's log.
  UITraits::UpdateSystemGestureArea(value);
}

void SettingsNativeInterface::SetSafeArea(const std::string& value) {
  Log::Info("Received SetSafeArea message");
  UITraits::UpdateSafeArea(value);
}

void SettingsNativeInterface::SetScreenSize(const std::string& value) {
  Log::Info("Received SetScreenSize message. Value = " + value);
  // Also passed on unparsed, but here the log line includes the text.
  UITraits::UpdateScreenSize(value);
}

void SettingsNativeInterface::ToggleSounds(const std::string& value) {
  Log::Info("Received ToggleSounds message. value = " + value);
  WithBoolean(value, "Cannot set sound enabled : Invalid bool.",
              [](bool on) { GameSettings::UpdateSoundEnabled(on); });
}

void SettingsNativeInterface::SetTurnOrderMode(const std::string& value) {
  Log::Info("Received SetTurnOrderMode message. value = " + value);
  GameSettings::TurnOrder order{};
  // The enum is nested in GameSettings, and its type alone tells the parser which names to match.
  // On failure the zero value in order is dropped and the current turn order stays.
  if (!SettingsTextParsing::TryParseEnum(value, order)) {
    Log::Warning("Cannot set TurnOderMode : Invalid enum: " + value);
    return;
  }
  GameSettings::UpdateTurnOrder(order);
}

void SettingsNativeInterface::SetRTL(const std::string& value) {
  bool rightToLeft = false;
  // Nothing is logged here, neither on arrival nor for unreadable text, which is why WithBoolean
  // and its warning are not used. Unreadable text keeps the current direction.
  if (SettingsTextParsing::TryParseBoolean(value, rightToLeft)) UITraits::UpdateRTL(rightToLeft);
}

const engine::MessageTable* SettingsNativeInterface::Messages() const {
  using T = SettingsNativeInterface;
  // Built on the first call and then shared by all instances, which works because the entries are
  // member function pointers bound to no object. The strings are the names the host sends:
  // renaming a handler must leave its string alone, and a new handler needs an entry here to be
  // found by name. Entries may take the text or, like OnSystemLanguageChanged, no argument.
  static const auto table = engine::MessageTable::Of<T>({
      {"SetMeasurementUnitType", &T::SetMeasurementUnitType},
      {"SetDistanceUnitType", &T::SetDistanceUnitType},
      {"SetPuttingDistanceUnitType", &T::SetPuttingDistanceUnitType},
      {"SetElevationUnitType", &T::SetElevationUnitType},
      {"SetSpeedUnitType", &T::SetSpeedUnitType},
      {"SetAirDensity", &T::SetAirDensity},
      {"SetWindConditions", &T::SetWindConditions},
      {"SetChipMode", &T::SetChipMode},
      {"BatteryLevelUpdated", &T::BatteryLevelUpdated},
      {"SetBatteryStatusType", &T::SetBatteryStatusType},
      {"SetColorMode", &T::SetColorMode},
      {"SetDisplayOneScale", &T::SetDisplayOneScale},
      {"SetDisplayTwoScale", &T::SetDisplayTwoScale},
      {"SetPuttingMode", &T::SetPuttingMode},
      {"SetPuttingModeForNextHole", &T::SetPuttingModeForNextHole},
      {"SetStimpSpeed", &T::SetStimpSpeed},
      {"SetExternalDisplayMirrorMode", &T::SetExternalDisplayMirrorMode},
      {"SetUnityViewDimensionsIntermediate", &T::SetUnityViewDimensionsIntermediate},
      {"SetUnityViewDimensionsStationary", &T::SetUnityViewDimensionsStationary},
      {"SetExternalDisplayScreenSize", &T::SetExternalDisplayScreenSize},
      {"SetRightScreenOffset", &T::SetRightScreenOffset},
      {"SetLeftScreenOffset", &T::SetLeftScreenOffset},
      {"OnSystemLanguageChanged", &T::OnSystemLanguageChanged},
      {"SetSystemGestureArea", &T::SetSystemGestureArea},
      {"SetSafeArea", &T::SetSafeArea},
      {"SetScreenSize", &T::SetScreenSize},
      {"ToggleSounds", &T::ToggleSounds},
      {"SetTurnOrderMode", &T::SetTurnOrderMode},
      {"SetRTL", &T::SetRTL},
  });
  // The table has static storage, so the pointer stays valid after this component is destroyed,
  // and callers must not delete it.
  return &table;
}

}  // namespace Talvik::Shared
