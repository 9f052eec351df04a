/*
 * Holds the game rules in one process-wide State and announces changes to them. Getters and plain
 * setters work directly on that state, while an Update method first compares, then stores, and
 * then raises its event with the old and the new value. Putt mode and chip mode each have a
 * companion value for the next hole, which changes along with the mode but raises nothing itself.
 * State and events live in function-local statics, so both exist from their first use on.
 */
#include "src/shared/settings/GameSettings.h"

#include "engine/math/Mathf.h"

namespace Talvik::Shared {
namespace {

struct State {
  bool puttMode = false;
  bool puttModeForNextHole = false;
  bool gimmeMode = false;
  float gimmeDistanceInMeters = GameSettings::DefaultGimmeDistance;
  bool chipMode = false;
  bool chipModeForNextHole = false;
  // The one switch that starts on.
  bool useTerrainPenalty = true;
  GameSettings::TurnOrder turnOrderMode = GameSettings::TurnOrder::Traditional;
  bool soundEnabled = false;
};

// Built on the first call, so a static initializer in another source file can already read a
// setting.
State& Store() {
  static State state;
  return state;
}

template <class T>
void Raise(engine::Event<const ValueChangedEventArgs<T>&>& event, T oldValue, T newValue) {
  // The arguments are built only when there is a listener. Raising comes last in the callers, so a
  // handler that sets the same value again finds it stored and stops at the equality test.
  if (event.HasListeners()) event.Raise(ValueChangedEventArgs<T>(oldValue, newValue));
}

// Store and raise when the value differs.
template <class T>
void UpdateIfChanged(T& slot, T newValue, engine::Event<const ValueChangedEventArgs<T>&>& event) {
  if (slot == newValue) return;
  // slot refers to the stored field itself, so the old value has to be copied before the next line
  // overwrites it.
  T oldValue = slot;
  slot = newValue;
  Raise(event, oldValue, newValue);
}

}  // namespace

bool GameSettings::PuttMode() { return Store().puttMode; }
void GameSettings::SetPuttMode(bool value) { Store().puttMode = value; }
bool GameSettings::PuttModeForNextHole() { return Store().puttModeForNextHole; }
void GameSettings::SetPuttModeForNextHole(bool value) { Store().puttModeForNextHole = value; }
bool GameSettings::GimmeMode() { return Store().gimmeMode; }
void GameSettings::SetGimmeMode(bool value) { Store().gimmeMode = value; }
float GameSettings::GimmeDistanceInMeters() { return Store().gimmeDistanceInMeters; }
void GameSettings::SetGimmeDistanceInMeters(float value) { Store().gimmeDistanceInMeters = value; }
bool GameSettings::ChipMode() { return Store().chipMode; }
void GameSettings::SetChipMode(bool value) { Store().chipMode = value; }
bool GameSettings::ChipModeForNextHole() { return Store().chipModeForNextHole; }
void GameSettings::SetChipModeForNextHole(bool value) { Store().chipModeForNextHole = value; }
bool GameSettings::UseTerrainPenalty() { return Store().useTerrainPenalty; }
void GameSettings::SetUseTerrainPenalty(bool value) { Store().useTerrainPenalty = value; }
GameSettings::TurnOrder GameSettings::TurnOrderMode() { return Store().turnOrderMode; }
void GameSettings::SetTurnOrderMode(TurnOrder value) { Store().turnOrderMode = value; }
bool GameSettings::SoundEnabled() { return Store().soundEnabled; }
void GameSettings::SetSoundEnabled(bool value) { Store().soundEnabled = value; }

// Each use defines one accessor with its own static event. The accessor returns a reference, so
// subscribers and the Update methods share the same object.
#define TALVIK_GAME_SETTINGS_EVENT(Name, T)                       \
  engine::Event<const ValueChangedEventArgs<T>&>& GameSettings::Name() { \
    static engine::Event<const ValueChangedEventArgs<T>&> event;          \
    return event;                                                         \
  }
TALVIK_GAME_SETTINGS_EVENT(PuttModeChanged, bool)
TALVIK_GAME_SETTINGS_EVENT(GimmeModeChanged, bool)
TALVIK_GAME_SETTINGS_EVENT(GimmeDistanceInMetersChanged, float)
TALVIK_GAME_SETTINGS_EVENT(ChipModeChanged, bool)
TALVIK_GAME_SETTINGS_EVENT(UseTerrainPenaltyChanged, bool)
TALVIK_GAME_SETTINGS_EVENT(TurnOrderChanged, GameSettings::TurnOrder)
TALVIK_GAME_SETTINGS_EVENT(SoundEnabledChanged, bool)
#undef TALVIK_GAME_SETTINGS_EVENT

void GameSettings::UpdatePuttMode(bool newValue) {
  State& s = Store();
  // An unchanged mode returns before the next-hole value is touched: with puttMode true and
  // puttModeForNextHole false, UpdatePuttMode(true) leaves the latter false.
  if (s.puttMode == newValue) return;
  bool oldValue = s.puttMode;
  s.puttMode = newValue;
  // Set before the raise, so a handler sees both values agree, and a next-hole value that a
  // handler sets itself is not overwritten afterwards.
  s.puttModeForNextHole = newValue;
  Raise(PuttModeChanged(), oldValue, newValue);
}

void GameSettings::UpdatePuttModeForNextHole(bool newValue) { Store().puttModeForNextHole = newValue; }

void GameSettings::UpdateGimmeMode(bool newValue) { UpdateIfChanged(Store().gimmeMode, newValue, GimmeModeChanged()); }

void GameSettings::UpdateGimmeDistance(float newDistance) {
  State& s = Store();
  // The comparison is with the last stored distance, not the last requested one, so small steps
  // that were skipped still add up until the difference counts.
  if (engine::Mathf::Approximately(s.gimmeDistanceInMeters, newDistance)) return;
  float oldValue = s.gimmeDistanceInMeters;
  s.gimmeDistanceInMeters = newDistance;
  Raise(GimmeDistanceInMetersChanged(), oldValue, newDistance);
}

void GameSettings::UpdateChipMode(bool newValue) {
  State& s = Store();
  // Works like UpdatePuttMode and is independent of it: turning chip mode on does not turn putt
  // mode off.
  if (s.chipMode == newValue) return;
  bool oldValue = s.chipMode;
  s.chipMode = newValue;
  s.chipModeForNextHole = newValue;
  Raise(ChipModeChanged(), oldValue, newValue);
}

void GameSettings::UpdateChipModeForNextHole(bool newValue) { Store().chipModeForNextHole = newValue; }

void GameSettings::UpdateUseTerrainPenalty(bool newValue) {
  UpdateIfChanged(Store().useTerrainPenalty, newValue, UseTerrainPenaltyChanged());
}

void GameSettings::UpdateTurnOrder(TurnOrder newValue) {
  UpdateIfChanged(Store().turnOrderMode, newValue, TurnOrderChanged());
}

void GameSettings::UpdateSoundEnabled(bool newValue) {
  UpdateIfChanged(Store().soundEnabled, newValue, SoundEnabledChanged());
}

}  // namespace Talvik::Shared
