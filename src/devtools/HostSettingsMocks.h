#pragma once

#include "engine/core/Component.h"
#include "src/shared/settings/DistanceUnitType.h"
#include "src/shared/settings/ElevationUnitType.h"
#include "src/shared/settings/MeasurementUnitType.h"
#include "src/shared/settings/SpeedUnitType.h"
#include "src/shared/ui/UIColorMode.h"

namespace Talvik::Shared {
class SettingsNativeInterface;
}

namespace Talvik::Developer {

// What the editor mocks of the host share: the settings message component they send through,
// found when they start.
class HostSettingsMock : public engine::Behaviour {
 protected:
  void Start() override;
  // The component, or none with a warning naming the mock.
  Shared::SettingsNativeInterface* Settings() const;

 private:
  engine::Ref<Shared::SettingsNativeInterface> _nativeInterface;
};

// Plays the host's unit messages with its candidates (the units current when it was made), as
// the host would send them: "send MockMeasurement SetMeasurement".
class MockMeasurement : public HostSettingsMock {
  TALVIK_TYPE("Talvik.Developer.MockMeasurement")
 public:
  // Scene data; the editor's switch, which the message stands in for here.
  bool _setMeasurement = false;
  Shared::MeasurementUnitType _canidateMeasurementUnitType{};
  Shared::DistanceUnitType _canidateDistanceUnitType{};
  Shared::DistanceUnitType _canidatePuttingDistanceType{};
  Shared::ElevationUnitType _canidateElevationUnitType{};
  Shared::SpeedUnitType _canidateSpeedUnitType{};

  void SetMeasurement();
  const engine::MessageTable* Messages() const override;

 protected:
  void Awake() override;
};

// Plays the host's colour-mode and display-scale messages with its candidates:
// "send MockUITraits SetUITraits".
class MockUITraits : public HostSettingsMock {
  TALVIK_TYPE("Talvik.Developer.MockUITraits")
 public:
  // Scene data; the editor's switch, which the message stands in for here.
  bool _setUITraits = false;
  Shared::UIColorMode _canidateColorMode = Shared::UIColorMode::Light;
  float _canidateDisplayOneScale = 1.3f;
  float _canidateDisplayTwoScale = 1.0f;

  void SetUITraits();
  const engine::MessageTable* Messages() const override;

 protected:
  void Awake() override;
};

}  // namespace Talvik::Developer
