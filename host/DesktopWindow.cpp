/*
 * Connects a GLFW window to the host's input object and saves window contents as PNG files.
 * WindowEvents stores itself as the window's user pointer, through which the callbacks find the
 * input to forward to, and its destructor undoes both. SaveCurrentWindow reads the pixels and
 * hands them to SaveWindowPicture, which makes them opaque and writes them.
 */
#include "host/DesktopWindow.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>

#include "engine/render/GlContext.h"
#include "engine/render/Texture2D.h"

namespace golfhost {

WindowEvents::WindowEvents(GLFWwindow* window, WindowInput& input) : _window(window), _input(input) {
  // GLFW takes plain function pointers, so the lambdas cannot capture this and get it from the
  // user pointer. Nothing else may replace that pointer while the object lives.
  glfwSetWindowUserPointer(window, this);
  glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
    static_cast<WindowEvents*>(glfwGetWindowUserPointer(w))->_input.Cursor(x, y, SizeOf(w));
  });
  glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
    static_cast<WindowEvents*>(glfwGetWindowUserPointer(w))->_input.MouseButton(button, action);
  });
  glfwSetScrollCallback(window, [](GLFWwindow* w, double dx, double dy) {
    static_cast<WindowEvents*>(glfwGetWindowUserPointer(w))->_input.Scroll(dx, dy);
  });
  glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
    static_cast<WindowEvents*>(glfwGetWindowUserPointer(w))->_input.Key(key, action);
    // A quick tap's press and release can arrive in one poll, which a key-state check misses.
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) glfwSetWindowShouldClose(w, GLFW_TRUE);
  });
}

// Without this, a later event would reach a callback whose user pointer leads to a destroyed
// object.
WindowEvents::~WindowEvents() {
  glfwSetCursorPosCallback(_window, nullptr);
  glfwSetMouseButtonCallback(_window, nullptr);
  glfwSetScrollCallback(_window, nullptr);
  glfwSetKeyCallback(_window, nullptr);
  glfwSetWindowUserPointer(_window, nullptr);
}

WindowSize WindowEvents::SizeOf(GLFWwindow* window) {
  WindowSize size;
  glfwGetWindowSize(window, &size.width, &size.height);
  glfwGetFramebufferSize(window, &size.framebufferWidth, &size.framebufferHeight);
  return size;
}

bool SaveWindowPicture(const std::string& path, std::vector<std::uint8_t> rgba, int width, int height) {
  // A window's alpha says nothing about what the viewer sees.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  if (engine::Png::WriteBottomUp(path, rgba.data(), width, height)) return true;
  std::fprintf(stderr, "golfhost: cannot write the window picture %s\n", path.c_str());
  return false;
}

bool SaveCurrentWindow(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  if (!engine::GlContext::ReadWindowPixels(rgba, width, height)) {
    std::fprintf(stderr, "golfhost: no window to read the picture %s from\n", path.c_str());
    return false;
  }
  return SaveWindowPicture(path, std::move(rgba), width, height);
}

}  // namespace golfhost
