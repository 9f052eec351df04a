#pragma once

namespace Talvik::Shared {

// Device tests.
class Platform {
 public:
  // The device model text contains "K73" (case-sensitive).
  static bool IsK73();
  static inline bool IsVR = false;
};

}  // namespace Talvik::Shared
