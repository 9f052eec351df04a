#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct GLFWwindow;

namespace engine {

struct DeviceRequest;

// An OpenGL context made current on this thread: EGL surfaceless (offscreen),
// a GLFW window, or the host's context (already current; nothing to own).
class GlContext {
 public:
  static std::unique_ptr<GlContext> Create(const DeviceRequest& request, std::string& reason);
  ~GlContext();

  // "4.5 core", from the context itself.
  const std::string& version() const { return _version; }
  int versionNumber() const { return _versionNumber; }  // 45, 33, ...
  bool windowed() const { return _window != nullptr; }
  bool hostOwned() const { return _hostOwned; }
  GLFWwindow* window() const { return _window; }
  // The window's framebuffer size (windowed only).
  void FramebufferSize(int& width, int& height) const;
  void SwapBuffers();
  // A second window sharing this window's textures, showing one display (the external one).
  // Opened on first use at that display's size; none when there is no first window.
  void ShowInSecondWindow(unsigned texture, int width, int height, const std::string& title);
  void CloseSecondWindow();

  // A window's picture: RGBA rows, bottom row first (as GL reads them).
  using WindowPicture = std::function<void(int window, const std::vector<std::uint8_t>& rgba, int width, int height)>;
  // Until cleared (empty), every window a context here shows hands its picture to sink just
  // before it is shown: window 0 the main one, 1 the second.
  static void CaptureWindows(WindowPicture sink);
  // The back buffer of the current context's window as drawn so far: read it before the swap,
  // which leaves it undefined. False when no window's context is current.
  static bool ReadWindowPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);

 private:
  GlContext() = default;
  bool ReadVersion(std::string& reason);
  static void Capture(int window);
  void* _eglDisplay = nullptr;
  void* _eglContext = nullptr;
  GLFWwindow* _window = nullptr;
  GLFWwindow* _second = nullptr;
  unsigned _secondFbo = 0;  // the second window's own: framebuffers are not shared
  bool _hostOwned = false;
  std::string _version;
  int _versionNumber = 0;
};

}  // namespace engine
