/*
 * Keeps one process-wide set of view offsets and picks the one in force. The setters write to the
 * shared state and raise a common event; subscribers then read the result through
 * GetDisplayOffsetValue, which weighs the enabled flag before the mode.
 */
#include "src/shared/settings/DisplayOffsetSettings.h"

namespace Talvik::Shared {
namespace {

struct State {
  float leftHandedDisplayOffset = 0.0f;
  float rightHandedDisplayOffset = 0.0f;
  float inactiveDisplayOffset = 0.0f;  // never changes
  DisplayOffsetMode activeOffsetMode = DisplayOffsetMode::Right;
  bool displayOffsetEnabled = true;
};

// Created on first use, so static initialisers elsewhere can call in at any time.
State& Store() {
  static State state;
  return state;
}

void SetOffset(float& slot, float value) {
  if (slot == value) return;
  // Stored before raising, since subscribers read the value back during the event. It is raised
  // even when the changed side is not the active one.
  slot = value;
  DisplayOffsetSettings::DisplayOffsetChanged().Raise();
}

}  // namespace

engine::Event<>& DisplayOffsetSettings::DisplayOffsetChanged() {
  static engine::Event<> event;
  return event;
}

void DisplayOffsetSettings::SetLeftDisplayOffsetValue(float leftOffset) {
  SetOffset(Store().leftHandedDisplayOffset, leftOffset);
}

void DisplayOffsetSettings::SetRightDisplayOffsetValue(float rightOffset) {
  SetOffset(Store().rightHandedDisplayOffset, rightOffset);
}

DisplayOffsetMode DisplayOffsetSettings::ActiveOffsetMode() { return Store().activeOffsetMode; }

void DisplayOffsetSettings::SetActiveOffsetMode(DisplayOffsetMode mode) {
  bool changed = Store().activeOffsetMode != mode;
  Store().activeOffsetMode = mode;
  if (changed) DisplayOffsetChanged().Raise();
}

bool DisplayOffsetSettings::DisplayOffsetEnabled() { return Store().displayOffsetEnabled; }
void DisplayOffsetSettings::SetDisplayOffsetEnabled(bool enabled) { Store().displayOffsetEnabled = enabled; }

float DisplayOffsetSettings::GetDisplayOffsetValue() {
  const State& s = Store();
  if (!s.displayOffsetEnabled) return s.inactiveDisplayOffset;
  switch (s.activeOffsetMode) {
    case DisplayOffsetMode::Left:
      return s.leftHandedDisplayOffset;
    case DisplayOffsetMode::Right:
      return s.rightHandedDisplayOffset;
    // Reached only by a number cast to the enum that names neither side.
    default:
      return s.inactiveDisplayOffset;
  }
}

}  // namespace Talvik::Shared
