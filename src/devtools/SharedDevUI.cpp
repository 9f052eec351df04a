/*
 * Runs the developer panel: Awake copies the configured buttons into their drawers, and a click
 * reaches DispatchClick, which reads the selected object's name as a DevButtons value and runs its
 * action. Because the name carries the choice, ClickMessage can imitate a click by selecting a
 * button first. Speed and FastForward share the time scale, guarded by _isFastForwarding. Lucky
 * searches for an aim whose simulated ball stops at the pin, then DelayedShot moves the target
 * there and hits; EndLuckySearch must follow a started search to restore the terrain penalty.
 * OnDestroy resets the time scale and ends a running search.
 */
#include "src/devtools/SharedDevUI.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/devtools/DevModeManager.h"
#include "src/devtools/MockShotDetector.h"
#include "src/devtools/ShotLogger.h"
#include "src/shared/display/PerformanceTierUtil.h"
#include "src/shared/settings/GameSettings.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/ui/UITraits.h"
#include "src/shared/util/TLog.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Developer {
namespace {

using Features::ShotDetector::Dev::MockShotDetector;

constexpr const char* kNotImplemented = "Button not implemented.";
// Lucky search: a hit counts within this distance of the pin; three in a row end it.
constexpr float kHitDistance = 0.1f;
constexpr int kHitsNeeded = 3;
constexpr float kCoarseGap = 2.0f;  // m
constexpr int kRoundsPerDivisor = 10;
constexpr float kLastDivisor = 256.0f;

void SetLabel(engine::GameObject& button, const std::string& text) {
  if (auto* label = button.GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

void SetTimeScaleAndStep(float scale) {
  // The fixed step grows with the scale, so fast play needs no more fixed steps per real second:
  // at scale 4 each step covers four times the game time.
  engine::Time::SetTimeScale(scale);
  engine::Time::SetFixedDeltaTime(scale * SharedDevUI::BaseFixedStep);
}

}  // namespace

void SharedDevUI::Awake() {
  if (_devButtonList)
    for (const auto& button : _devButtonList->buttons) {
      if (!button) continue;
      DevButtons value{};
      // Comparing the parsed value's name with the text demands an exact match, so a name that
      // merely parses is refused, as it would be in DispatchClick.
      if (engine::TryParseEnum(button->name(), value) && engine::EnumName(value) == button->name())
        _buttonEnumLookup[value] = button;
      else
        engine::Log::Warning("Button '" + button->name() + "' does not match any DevButtons enum value.");
    }
  _shotDetector.Reset(engine::FindObjectOfType<MockShotDetector>());
  _model.Reset(engine::FindObjectOfType<Features::Targeting::ShotTargeterModel>());
  for (const auto& config : _buttonsConfiguration) {
    const engine::PrefabRef button = GetDevButton(config.buttonType);
    if (!button) continue;
    engine::GameObject* drawer = config.placement == ButtonPlacement::Left    ? _leftButtonDrawer.get()
                                 : config.placement == ButtonPlacement::Right ? _rightButtonDrawer.get()
                                 : config.placement == ButtonPlacement::Bottom ? _bottomButtonDrawer.get()
                                                                               : gameObject();
    engine::GameObject* copy = engine::Instantiate(button, (drawer ? drawer : gameObject())->transform());
    if (!copy) continue;
    copy->SetName(button->name());  // the click dispatch reads it
    if (auto* b = copy->GetComponent<engine::Button>())
      _clickTokens.emplace_back(b, b->onClick.Add(this, [this] { OnDevUIButtonClicked(); }));
    copy->SetActive(true);
    _availableButtons.emplace_back(copy);
  }
  _devModeToken = DevModeManager::OnDevModeStateChanged().Add(this, [this](bool on) { OnDevModeStateChanged(on); });
  StartCoroutine(RefreshTierLabelLater());
}

void SharedDevUI::OnDestroy() {
  for (auto& [button, token] : _clickTokens)
    if (button) button->onClick.Remove(token);
  _clickTokens.clear();
  // Restores the terrain penalty if the panel goes away between the search and its delayed shot,
  // when DelayedShot may not get to do it.
  EndLuckySearch();
  SetTimeScaleAndStep(1.0f);
  DevModeManager::OnDevModeStateChanged().Remove(_devModeToken);
}

engine::PrefabRef SharedDevUI::GetDevButton(DevButtons button) const {
  const auto it = _buttonEnumLookup.find(button);
  return it == _buttonEnumLookup.end() ? nullptr : it->second;
}

void SharedDevUI::SetTimeScale(float value) { SetTimeScaleAndStep(value); }

void SharedDevUI::OnDevModeStateChanged(bool active) {
  for (auto* drawer : {_leftButtonDrawer.get(), _rightButtonDrawer.get(), _bottomButtonDrawer.get()})
    if (drawer) drawer->SetActive(active);
}

void SharedDevUI::OnDevUIButtonClicked() { DispatchClick(); }

bool SharedDevUI::DispatchClick() {
  engine::GameObject* selected = engine::EventSystem::currentSelectedGameObject();
  if (!selected) {
    engine::Log::Warning("Invalid button clicked.");
    return false;
  }
  DevButtons button{};
  if (!engine::TryParseEnum(selected->name(), button) || engine::EnumName(button) != selected->name()) {
    engine::Log::Warning("Button '" + selected->name() +
                         "' does not match any DevButtons. Make sure you added the button to the enum using the "
                         "button from the scriptable object.");
    return true;
  }
  switch (button) {
    case DevButtons::AutoplayButton:
    case DevButtons::BoostButton:
    case DevButtons::CamerasButton:
    case DevButtons::DevOptionsButton:
      engine::Log::Warning(kNotImplemented);
      break;
    case DevButtons::ColorModeButton:
      Shared::UITraits::UpdateColorMode(Shared::UITraits::ColorMode() == Shared::UIColorMode::Light
                                            ? Shared::UIColorMode::Dark
                                            : Shared::UIColorMode::Light);
      break;
    case DevButtons::FastForwardButton:
      if (!_isFastForwarding) StartCoroutine(FastForward());
      break;
    case DevButtons::HitBallButton:
      if (_shotDetector) _shotDetector->InvokeShot();
      break;
    case DevButtons::LuckyButton:
      Lucky();
      break;
    case DevButtons::MetricButton:
      ToggleUnits();
      break;
    case DevButtons::ShotLogButton:
      if (_shotLogger) _shotLogger->ChangePanelVisibility(true);
      break;
    case DevButtons::SpeedButton:
      Speed(*selected);
      break;
    case DevButtons::LoggingButton:
      NextLoggingLevel(*selected);
      break;
    case DevButtons::VisibilityButton:
      ToggleVisibility();
      break;
    case DevButtons::PerfTierIterator:
      NextPerformanceTier();
      break;
    default:
      break;
  }
  return true;
}

void SharedDevUI::Speed(engine::GameObject& button) {
  // Ignored during a fast-forward, which would overwrite the new scale with its remembered one
  // when it ends.
  if (_isFastForwarding) return;
  // Once the maximum is reached the next click returns to 1; with a maximum of 8, clicks from 1
  // would give 2, 4, 8 and 1.
  _currentTimeScale = _currentTimeScale < MaxGameSpeed ? _currentTimeScale * 2 : 1.0f;
  SetTimeScaleAndStep(_currentTimeScale);
  SetLabel(button, std::to_string(static_cast<int>(_currentTimeScale)) + "X");
}

engine::Routine SharedDevUI::FastForward() {
  _isFastForwarding = true;
  const float remembered = engine::Time::timeScale();
  SetTimeScaleAndStep(FastForwardSpeed);
  float elapsed = 0;
  while (elapsed < FastForwardDuration) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  SetTimeScaleAndStep(remembered);
  _isFastForwarding = false;
}

void SharedDevUI::ToggleUnits() {
  using namespace Shared;
  // The distance unit alone decides the direction, so all four units agree after a click even if
  // they were mixed before.
  const bool toYards = Measurement::DistanceUnitType() == DistanceUnitType::Meters;
  Measurement::UpdateDistanceUnitType(toYards ? DistanceUnitType::Yards : DistanceUnitType::Meters);
  Measurement::UpdateElevationUnitType(toYards ? ElevationUnitType::Feet : ElevationUnitType::Meters);
  Measurement::UpdateSpeedUnitType(toYards ? SpeedUnitType::MilesPerHour : SpeedUnitType::MetersPerSecond);
  Measurement::UpdateMeasurementUnitType(toYards ? MeasurementUnitType::Statute : MeasurementUnitType::Metric);
}

void SharedDevUI::NextLoggingLevel(engine::GameObject& button) {
  SetLabel(button, std::string(engine::EnumName(Shared::TLog::IterateLoggingLevel())));
}

void SharedDevUI::ToggleVisibility() {
  _isVisible = !_isVisible;
  // Only the transparency changes; the object stays active, so a later click can still bring the
  // panel back.
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(_isVisible ? 1.0f : 0.0f);
}

void SharedDevUI::NextPerformanceTier() {
  Shared::PerformanceTierUtil::DeveloperIteratePerformanceTier();
  RefreshPerformanceTierLabel();
}

void SharedDevUI::RefreshPerformanceTierLabel() {
  engine::GameObject* label = engine::GameObject::Find("PerfTierIterator");
  if (!label) return;
  using Shared::PerformanceTier;
  const PerformanceTier tier = Shared::PerformanceTierUtil::ActivePerformanceTier();
  const char* text = "High";
  engine::Color color(0, 1, 0, 0.5f);
  if (tier == PerformanceTier::Unknown || tier == PerformanceTier::Low) {
    text = "Low";
    color = engine::Color(1, 0, 0, 0.5f);
  } else if (tier == PerformanceTier::Medium) {
    text = "Med";
    color = engine::Color(1, 1, 0, 0.5f);
  }
  SetLabel(*label, text);
  if (auto* image = label->GetComponent<engine::Image>()) image->SetColor(color);
}

engine::Routine SharedDevUI::RefreshTierLabelLater() {
  co_await engine::WaitForSeconds(1.0f);
  RefreshPerformanceTierLabel();
}

// Finds an aim by feedback: it starts at the pin, simulates, and shifts the aim against the miss
// on each axis until enough results in a row stop close to the pin. The terrain penalty is off for
// the search and the shot. The detector's launch preview gives its result at once, so the whole
// loop runs within this call; only the shot itself is delayed.
void SharedDevUI::Lucky() {
  auto* playbacks = Features::ShotSim::SimPlaybackEngineProvider::Instance();
  // During a playback the preview is frozen: every round would read the same stale result.
  if (!_shotDetector || !_model || _luckyRunning || (playbacks && playbacks->AreAnyPlaybacksActive())) {
    engine::Log::Warning("Can not use luck button right now");
    return;
  }
  const engine::Vector3 start = _model->TargetPosition();
  const engine::Vector3 pin = _model->PinPosition();
  _savedTerrainPenalty = Shared::GameSettings::UseTerrainPenalty();
  _luckyRunning = true;
  Shared::GameSettings::UpdateUseTerrainPenalty(false);
  engine::Vector3 candidate = pin;
  int hits = 0, rounds = 0;
  float divisor = 2;
  bool searched = false;
  while (hits < kHitsNeeded) {
    _model->SetTargetPosition(candidate);
    _shotDetector->SimLaunchPreview();
    const auto& preview = _shotDetector->previewSimResults();
    if (!preview || !preview->Metrics) break;
    searched = true;
    const engine::Vector3 stop = preview->Metrics->StopPosition;
    const float gap = engine::Vector3::Distance(pin, stop);
    // Only the size of the whole gap sets the step; each axis takes it with its own sign. With
    // divisor 2, a gap of 10 moves each axis by 10 and a gap of 1 by 0.5, so near misses are
    // corrected more gently.
    const float step = gap > kCoarseGap ? gap / (divisor / 2) : gap / divisor;
    candidate.x += pin.x > stop.x ? step : -step;
    candidate.y += pin.y > stop.y ? step : -step;
    candidate.z += pin.z > stop.z ? step : -step;
    hits = gap < kHitDistance ? hits + 1 : 0;
    // Larger divisors damp an aim that swings around the pin. The check comes before the
    // increment, so each divisor lasts eleven rounds, and the eight divisors from 2 to 256 limit
    // the search to 88 rounds.
    if (rounds == kRoundsPerDivisor) {
      divisor *= 2;
      rounds = 0;
    } else {
      ++rounds;
    }
    if (divisor > kLastDivisor) break;
  }
  _model->SetTargetPosition(start);
  if (!searched) {
    engine::Log::Warning("Can not use luck button right now");
    EndLuckySearch();
    return;
  }
  StartCoroutine(DelayedShot(candidate));
}

engine::Routine SharedDevUI::DelayedShot(engine::Vector3 aim) {
  const double begin = engine::Time::timeAsDouble();
  for (;;) {
    // Subtracting as doubles before the cast keeps the elapsed time precise late in a long
    // session. The ease lasts one second.
    const float a = engine::Mathf::SmoothStep(
        0, 1, engine::Mathf::Clamp01(static_cast<float>(engine::Time::timeAsDouble() - begin)));
    // Each step blends from the target's present position, not from the start, so the approach is
    // quicker than the curve: at a = 0.5 it covers half of what remains. At a = 1 it lands on the
    // aim.
    if (_model) _model->SetTargetPosition(engine::Vector3::LerpUnclamped(_model->TargetPosition(), aim, a));
    if (a >= 1) break;
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(0.25f);
  // Set again in case something moved the target during the wait.
  if (_model) _model->SetTargetPosition(aim);
  if (_shotDetector) _shotDetector->InvokeShot();
  // Comes after the shot, so the shot is launched with the penalty still off, as in the search.
  EndLuckySearch();
}

void SharedDevUI::EndLuckySearch() {
  // OnDestroy also calls this without a search; the guard keeps it from writing a penalty value
  // that was never saved.
  if (!_luckyRunning) return;
  _luckyRunning = false;
  Shared::GameSettings::UpdateUseTerrainPenalty(_savedTerrainPenalty);
}

void SharedDevUI::ClickMessage(const std::string& buttonName) {
  engine::GameObject* found = nullptr;
  // There is no early exit, so with duplicate names the last copy made wins. If none matches,
  // found stays null, which clears the selection and leads to the warning for an invalid click.
  for (const auto& button : _availableButtons)
    if (button && button->name() == buttonName) found = button.get();
  engine::EventSystem::SetSelectedGameObject(found);
  OnDevUIButtonClicked();
}

const engine::MessageTable* SharedDevUI::Messages() const {
  using T = SharedDevUI;
  static const auto table = engine::MessageTable::Of<T>({{"Click", &T::ClickMessage}});
  return &table;
}

}  // namespace Talvik::Developer
