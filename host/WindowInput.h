#pragma once

#include <cstdio>
#include <functional>
#include <optional>

namespace golfhost {

// A desktop window: its size in screen units (cursor positions) and its framebuffer in
// pixels (what the component draws and measures). They differ on HiDPI screens.
struct WindowSize {
  int width = 0, height = 0;
  int framebufferWidth = 0, framebufferHeight = 0;
};

struct PixelPosition {
  float x = 0.0f, y = 0.0f;
};

// A cursor at (x, y) in screen units from the window's top-left corner, as component pixels
// from the framebuffer's bottom-left corner. A window with no size yet maps one to one.
PixelPosition CursorToPixels(double x, double y, const WindowSize& size);

// The component's mouse button (0 left, 1 right, 2 middle) for a GLFW button; none for others.
std::optional<int> ComponentMouseButton(int glfwButton);
// The component's key number for a GLFW key; none for keys the component does not know.
std::optional<int> ComponentKey(int glfwKey);
// Down (true) or up (false) for a GLFW press or release; none for a repeat, which the
// component has no use for (a held key stays held).
std::optional<bool> ComponentKeyDown(int glfwAction);

// Where a window's input goes: the C ABI calls for `run`, the engine's own input for `load`.
struct InputTarget {
  std::function<void(float x, float y)> move;
  std::function<void(int button, bool down)> button;
  std::function<void(float dx, float dy)> scroll;
  std::function<void(int key, bool down)> key;
};

// Turns a window's GLFW events into the component's mouse and keys; with an echo file, each
// call made is printed there as one line ("golfhost: input: talvik_mouse_move(640, 360)").
class WindowInput {
 public:
  WindowInput(InputTarget target, std::FILE* echo = nullptr) : _target(std::move(target)), _echo(echo) {}

  void Cursor(double x, double y, const WindowSize& size);
  void MouseButton(int glfwButton, int glfwAction);
  void Scroll(double dx, double dy);
  void Key(int glfwKey, int glfwAction);

 private:
  void Echo(const char* format, ...);

  InputTarget _target;
  std::FILE* _echo;
};

}  // namespace golfhost
