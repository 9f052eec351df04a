#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Talvik::Shared {

// The host's settings messages. Each handler logs what arrived, parses it and hands the value
// to the store that owns it; text that does not parse is logged and changes nothing. No
// state of its own. Developer tools call the handlers directly.
class SettingsNativeInterface : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.SettingsNativeInterface")
 public:
  void SetMeasurementUnitType(const std::string& id);
  void SetDistanceUnitType(const std::string& id);
  void SetPuttingDistanceUnitType(const std::string& id);
  void SetElevationUnitType(const std::string& id);
  void SetSpeedUnitType(const std::string& id);
  void SetAirDensity(const std::string& id);
  void SetWindConditions(const std::string& id);
  void SetChipMode(const std::string& id);
  void BatteryLevelUpdated(const std::string& batteryLevel);
  void SetBatteryStatusType(const std::string& id);
  void SetColorMode(const std::string& value);
  void SetDisplayOneScale(const std::string& value);
  void SetDisplayTwoScale(const std::string& value);
  void SetPuttingMode(const std::string& value);
  void SetPuttingModeForNextHole(const std::string& value);
  void SetStimpSpeed(const std::string& value);
  void SetExternalDisplayMirrorMode(const std::string& value);
  void SetUnityViewDimensionsIntermediate(const std::string& value);
  void SetUnityViewDimensionsStationary(const std::string& value);
  // Malformed JSON escapes as the reader's error; the message dispatch logs it.
  void SetExternalDisplayScreenSize(const std::string& value);
  void SetRightScreenOffset(const std::string& value);
  void SetLeftScreenOffset(const std::string& value);
  void OnSystemLanguageChanged();
  void SetSystemGestureArea(const std::string& value);
  void SetSafeArea(const std::string& value);
  void SetScreenSize(const std::string& value);
  void ToggleSounds(const std::string& value);
  void SetTurnOrderMode(const std::string& value);
  void SetRTL(const std::string& value);

  const engine::MessageTable* Messages() const override;
};

}  // namespace Talvik::Shared
