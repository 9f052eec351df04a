/*
 * Translates GLFW window events into the component's coordinates, button and key numbers, then
 * passes them to the callbacks in InputTarget. The free functions do the mapping and return an
 * empty optional for what has no counterpart; WindowInput drops those events. An echo line is
 * written before the callback and shows the translated values, even if that callback is empty.
 */
#include "host/WindowInput.h"

#include <cstdarg>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "talvik/component.h"

namespace golfhost {

PixelPosition CursorToPixels(double x, double y, const WindowSize& size) {
  // Framebuffer pixels per screen unit; a window not sized yet is taken as one to one.
  const double sx = size.width > 0 && size.framebufferWidth > 0 ? double(size.framebufferWidth) / size.width : 1.0;
  // Each axis has its own scale. A 1280x720 window with a 2560x1440 framebuffer has scale 2, so a
  // cursor at (640, 180) becomes (1280, 1440 - 360 = 1080).
  const double sy = size.height > 0 && size.framebufferHeight > 0 ? double(size.framebufferHeight) / size.height : 1.0;
  const double height = size.framebufferHeight > 0 ? size.framebufferHeight : size.height;
  return {static_cast<float>(x * sx), static_cast<float>(height - y * sy)};
}

std::optional<int> ComponentMouseButton(int glfwButton) {
  switch (glfwButton) {
    case GLFW_MOUSE_BUTTON_LEFT: return 0;
    case GLFW_MOUSE_BUTTON_RIGHT: return 1;
    case GLFW_MOUSE_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
  }
}

std::optional<int> ComponentKey(int glfwKey) {
  // Both sides number the digits consecutively, so an offset is enough: GLFW's 7 key becomes
  // TALVIK_KEY_0 + 7 = 8.
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) return TALVIK_KEY_0 + (glfwKey - GLFW_KEY_0);
  switch (glfwKey) {
    case GLFW_KEY_SPACE: return TALVIK_KEY_SPACE;
    case GLFW_KEY_A: return TALVIK_KEY_A;
    case GLFW_KEY_D: return TALVIK_KEY_D;
    case GLFW_KEY_E: return TALVIK_KEY_E;
    case GLFW_KEY_Q: return TALVIK_KEY_Q;
    case GLFW_KEY_R: return TALVIK_KEY_R;
    case GLFW_KEY_S: return TALVIK_KEY_S;
    case GLFW_KEY_W: return TALVIK_KEY_W;
    case GLFW_KEY_LEFT_ALT: return TALVIK_KEY_LEFT_ALT;
    case GLFW_KEY_RIGHT_ALT: return TALVIK_KEY_RIGHT_ALT;
    case GLFW_KEY_LEFT_CONTROL: return TALVIK_KEY_LEFT_CTRL;
    case GLFW_KEY_RIGHT_CONTROL: return TALVIK_KEY_RIGHT_CTRL;
    case GLFW_KEY_LEFT_SHIFT: return TALVIK_KEY_LEFT_SHIFT;
    case GLFW_KEY_RIGHT_SHIFT: return TALVIK_KEY_RIGHT_SHIFT;
    case GLFW_KEY_ESCAPE: return TALVIK_KEY_ESCAPE;
    // Only the main Enter key is mapped; the keypad's has its own GLFW code and yields none.
    case GLFW_KEY_ENTER: return TALVIK_KEY_RETURN;
    default: return std::nullopt;
  }
}

std::optional<bool> ComponentKeyDown(int glfwAction) {
  if (glfwAction == GLFW_PRESS) return true;
  if (glfwAction == GLFW_RELEASE) return false;
  return std::nullopt;
}

void WindowInput::Echo(const char* format, ...) {
  if (!_echo) return;
  std::va_list args;
  va_start(args, format);
  std::fputs("golfhost: input: ", _echo);
  std::vfprintf(_echo, format, args);
  std::fputc('\n', _echo);
  // Flushed per line so the echo keeps its place among other output and survives an abrupt exit.
  std::fflush(_echo);
  va_end(args);
}

void WindowInput::Cursor(double x, double y, const WindowSize& size) {
  const PixelPosition p = CursorToPixels(x, y, size);
  Echo("talvik_mouse_move(%g, %g)", p.x, p.y);
  if (_target.move) _target.move(p.x, p.y);
}

void WindowInput::MouseButton(int glfwButton, int glfwAction) {
  const auto button = ComponentMouseButton(glfwButton);
  const auto down = ComponentKeyDown(glfwAction);
  // Both must translate before anything is echoed, so the echo lists no ignored events. Test the
  // optionals themselves: button 0 and a release are valid values.
  if (!button || !down) return;
  Echo("talvik_mouse_button(%d, %d)", *button, *down ? 1 : 0);
  if (_target.button) _target.button(*button, *down);
}

void WindowInput::Scroll(double dx, double dy) {
  Echo("talvik_mouse_scroll(%g, %g)", dx, dy);
  if (_target.scroll) _target.scroll(static_cast<float>(dx), static_cast<float>(dy));
}

void WindowInput::Key(int glfwKey, int glfwAction) {
  const auto key = ComponentKey(glfwKey);
  const auto down = ComponentKeyDown(glfwAction);
  // Key 0 is TALVIK_KEY_SPACE and false is a release, so only an empty optional means the event is
  // dropped.
  if (!key || !down) return;
  Echo("talvik_key_event(%d, %d)", *key, *down ? 1 : 0);
  if (_target.key) _target.key(*key, *down);
}

}  // namespace golfhost
