#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEvents.h"

namespace Talvik::Features::Targeting {
class ShotTargeterModel;
}
namespace Talvik::Features::ShotDetector::Dev {
class MockShotDetector;
}

namespace Talvik::Developer {

class ShotLogger;

enum class DevButtons : std::int32_t {
  AutoplayButton = 0,
  BoostButton = 1,
  CamerasButton = 2,
  ColorModeButton = 3,
  DevOptionsButton = 4,
  FastForwardButton = 5,
  FPSIndicator = 6,
  HitBallButton = 7,
  LandscapeToggleButton = 8,
  LuckyButton = 9,
  MetricButton = 10,
  MoveBallButton = 11,
  NextHoleButton = 12,
  ShotLogButton = 13,
  SpeedButton = 14,
  LoggingButton = 15,
  VisibilityButton = 16,
  FeatureToggleButton = 17,
  PerfTierIterator = 18,
  AdaptivePerformanceButton = 19,
};
TALVIK_ENUM_NAMES(DevButtons, AutoplayButton, BoostButton, CamerasButton, ColorModeButton, DevOptionsButton,
                  FastForwardButton, FPSIndicator, HitBallButton, LandscapeToggleButton, LuckyButton, MetricButton,
                  MoveBallButton, NextHoleButton, ShotLogButton, SpeedButton, LoggingButton, VisibilityButton,
                  FeatureToggleButton, PerfTierIterator, AdaptivePerformanceButton)

enum class ButtonPlacement : std::int32_t { Left = 0, Right = 1, Bottom = 2 };

struct DevUIButton {
  DevButtons buttonType = DevButtons::AutoplayButton;
  ButtonPlacement placement = ButtonPlacement::Left;
};

// The button templates; each template's name is a DevButtons member name.
struct DevButtonList {
  std::vector<engine::PrefabRef> buttons;
};

// The developer button panel of the range scenes: its three drawers show while developer mode
// is on. It changes game speed, fast-forwards, fires mock shots, searches a holing aim, flips
// colour mode and units, opens the shot log, cycles logging level and performance tier.
class SharedDevUI : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.SharedDevUI")
 public:
  static constexpr float MaxGameSpeed = 8.0f;
  static constexpr float FastForwardSpeed = 10.0f;
  static constexpr float FastForwardDuration = 20.0f;  // seconds of game time
  // The engine's fixed step at game speed 1.
  static constexpr float BaseFixedStep = 0.02f;

  // Scene data.
  const DevButtonList* _devButtonList = nullptr;
  std::vector<DevUIButton> _buttonsConfiguration;
  engine::Ref<engine::GameObject> _leftButtonDrawer;
  engine::Ref<engine::GameObject> _rightButtonDrawer;
  engine::Ref<engine::GameObject> _bottomButtonDrawer;
  engine::Ref<ShotLogger> _shotLogger;

  virtual void OnDevUIButtonClicked();
  engine::PrefabRef GetDevButton(DevButtons button) const;
  void SetTimeScale(float value);
  void OnDevModeStateChanged(bool active);

  bool IsFastForwarding() const { return _isFastForwarding; }
  float CurrentTimeScale() const { return _currentTimeScale; }
  bool IsLuckySearchRunning() const { return _luckyRunning; }
  const std::vector<engine::Ref<engine::GameObject>>& AvailableButtons() const { return _availableButtons; }

  // The click on a named button, as a tap on it would ("send DevPanel Click SpeedButton").
  void ClickMessage(const std::string& buttonName);
  const engine::MessageTable* Messages() const override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The shared dispatch; true when a button was selected.
  bool DispatchClick();

 private:
  void Speed(engine::GameObject& button);
  engine::Routine FastForward();
  void ToggleUnits();
  void NextLoggingLevel(engine::GameObject& button);
  void ToggleVisibility();
  void NextPerformanceTier();
  void RefreshPerformanceTierLabel();
  engine::Routine RefreshTierLabelLater();
  void Lucky();
  engine::Routine DelayedShot(engine::Vector3 aim);
  void EndLuckySearch();

  std::map<DevButtons, engine::PrefabRef> _buttonEnumLookup;
  std::vector<engine::Ref<engine::GameObject>> _availableButtons;
  std::vector<std::pair<engine::Ref<engine::Button>, engine::EventToken>> _clickTokens;
  engine::Ref<Features::ShotDetector::Dev::MockShotDetector> _shotDetector;
  engine::Ref<Features::Targeting::ShotTargeterModel> _model;
  engine::EventToken _devModeToken{};
  bool _isFastForwarding = false;
  bool _isVisible = true;
  float _currentTimeScale = 1.0f;
  // What a lucky search changed, put back however it ends.
  bool _luckyRunning = false;
  bool _savedTerrainPenalty = false;
};

}  // namespace Talvik::Developer
