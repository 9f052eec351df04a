#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The device screen as the host reports it.
class Screen {
 public:
  static constexpr float kDefaultDpi = 200.0f;

  static int width();
  static int height();
  static float dpi();  // <= 0 when unknown
  // dpi(), or 200 when the platform reports none.
  static float EffectiveDpi();
  // Pixels, origin bottom-left; the whole screen until the host reports one.
  static Rect safeArea();

  static void SetSize(int width, int height, float dpi);
  // Whether the app asks for full screen (true at start); the host observes it and lays out
  // its own views around the component when it is off.
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
  // Refused (false) when not finite or not inside the screen.
  static bool SetSafeArea(Rect area);
  static void Reset();
};

}  // namespace engine
