#pragma once

namespace Talvik::Shared {

// The primary display's insets in pixels; IsNative when they are the host's safe area rather
// than computed from the platform's safe rectangle.
class Insets {
 public:
  float Top = 0.0f;
  float Bottom = 0.0f;
  float Left = 0.0f;
  float Right = 0.0f;
  bool IsNative = false;
};

}  // namespace Talvik::Shared
