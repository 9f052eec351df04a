/*
 * Holds the screen size, density, safe area and full-screen wish in one process-wide state that
 * setters change and getters read directly.
 */
#include "engine/input/Screen.h"

#include <cmath>
#include <optional>

namespace engine {
namespace {
struct ScreenState {
  int width = 1080;
  int height = 2400;
  float dpi = 0;
  // Empty until an area is accepted; safeArea() then computes the whole screen from the current
  // size, so it follows later SetSize calls.
  std::optional<Rect> safeArea;
  bool fullScreen = true;
};
ScreenState& State() {
  static ScreenState state;
  return state;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
float Screen::EffectiveDpi() { return State().dpi > 0 ? State().dpi : kDefaultDpi; }

Rect Screen::safeArea() {
  const auto& s = State();
  return s.safeArea ? *s.safeArea : Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSize(int width, int height, float dpi) {
  auto& s = State();
  s.width = width > 0 ? width : 0;
  s.height = height > 0 ? height : 0;
  // Infinity would pass the test in EffectiveDpi, so it is stored as 0 and the default of 200
  // applies.
  s.dpi = std::isfinite(dpi) ? dpi : 0;
}

bool Screen::fullScreen() { return State().fullScreen; }
void Screen::SetFullScreen(bool fullScreen) { State().fullScreen = fullScreen; }

bool Screen::SetSafeArea(Rect area) {
  // NaN compares false with 0, so the sign tests alone would let it through. A refused area leaves
  // the earlier one in place.
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height) ||
      area.width < 0 || area.height < 0)
    return false;
  State().safeArea = area;
  return true;
}

void Screen::Reset() { State() = ScreenState(); }

}  // namespace engine
