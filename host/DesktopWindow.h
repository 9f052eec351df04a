#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/WindowInput.h"

struct GLFWwindow;

namespace golfhost {

// Routes a GLFW window's cursor, button, scroll and key events to input while it lives, and
// marks the window to close on Esc. One per window; the window must outlive it.
class WindowEvents {
 public:
  WindowEvents(GLFWwindow* window, WindowInput& input);
  ~WindowEvents();
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  // The window's size now, in screen units and framebuffer pixels.
  static WindowSize SizeOf(GLFWwindow* window);

 private:
  GLFWwindow* _window;
  WindowInput& _input;
};

// Writes a window's picture (bottom row first) as an opaque PNG; false with a message on stderr.
bool SaveWindowPicture(const std::string& path, std::vector<std::uint8_t> rgba, int width, int height);
// The current window's back buffer (before its swap) as a PNG.
bool SaveCurrentWindow(const std::string& path);

}  // namespace golfhost
