#pragma once

namespace Talvik::Features::Gesture {

// Turns pixel distances into inches of finger travel at the screen's density, so thresholds
// mean the same on every screen.
class DeviceInfo {
 public:
  static constexpr float DefaultDPI = 200.0f;

  // pixels / dpi: inches. The density is read once, on first use.
  static float PixelsToUnits(float pixels);
  static float UnitMultiplier();
  // Reads the screen's density again (a new screen, tests).
  static void Initialise();
};

}  // namespace Talvik::Features::Gesture
