#pragma once

namespace engine {

// The device screen as the host reports it.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();  // <= 0 when unknown
  static void SetSize(int width, int height, float dpi);
};

}  // namespace engine
