/*
 * Keeps the screen density and its reciprocal in one shared record, filled on first use, and
 * converts pixels with it.
 */
#include "src/shared/input/DeviceInfo.h"

#include "engine/input/Screen.h"

namespace Talvik::Features::Gesture {
namespace {
struct Units {
  bool set = false;
  float unitMultiplier = DeviceInfo::DefaultDPI;
  float oneOverUnitMultiplier = 1.0f / DeviceInfo::DefaultDPI;
};
Units& State() {
  static Units units;
  return units;
}
const Units& Current() {
  // Callers need not call Initialise first; calling it later overwrites the stored values.
  if (!State().set) DeviceInfo::Initialise();
  return State();
}
}  // namespace

void DeviceInfo::Initialise() {
  Units& s = State();
  const float dpi = engine::Screen::dpi();
  // A density of zero or less falls back to 200, which also keeps the division below valid. At 400
  // dpi, 200 pixels are 0.5 inches.
  s.unitMultiplier = dpi > 0 ? dpi : DefaultDPI;
  s.oneOverUnitMultiplier = 1.0f / s.unitMultiplier;
  s.set = true;
}

float DeviceInfo::UnitMultiplier() { return Current().unitMultiplier; }
float DeviceInfo::PixelsToUnits(float pixels) { return pixels * Current().oneOverUnitMultiplier; }

}  // namespace Talvik::Features::Gesture
