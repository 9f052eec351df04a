#pragma once

#include <string>
#include <vector>

namespace engine {

// The pointer devices the input system knows: the touch screen, the mouse and any others the
// platform adds (pens, simulated pointers), which callers may remove.
class InputDevices {
 public:
  enum class Kind { Touchscreen, Mouse, Pen, Other };
  struct Device {
    int id = 0;
    Kind kind = Kind::Other;
    std::string name;
  };

  static int Add(Kind kind, std::string name);
  static bool Remove(int id);
  static const std::vector<Device>& devices();
  // The most recently added of that kind; 0 when none.
  static int currentTouchscreen();
  static int currentMouse();
  // Whether the platform has a touch screen (a phone: yes, the default; a desktop: no). Turning it
  // off removes the touch screen devices, turning it on adds one where there is none; Reset keeps it.
  static void SetTouchscreenPresent(bool present);
  static bool touchscreenPresent();
  // The touch screen (where the platform has one) and the mouse every platform starts with.
  static void Reset();
};

}  // namespace engine
