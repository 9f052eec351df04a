/*
 * Creates and owns the OpenGL context a device draws with: a surfaceless EGL one, a GLFW window's,
 * or one the host already made current. Create picks the path by request kind and ends in
 * ReadVersion, which refuses less than desktop OpenGL 3.3. SwapBuffers shows the main window and
 * ShowInSecondWindow a second one that shares its textures; both first go through Capture, which
 * hands the back buffer to one process-wide sink if it is set. Calls that switch to the second
 * window make the main one current again before returning.
 */
#include "engine/render/GlContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/render/Graphics.h"

namespace engine {

namespace {

// A function-local static is built on first use, so the sink can be set before a context exists,
// and it is shared by all contexts.
GlContext::WindowPicture& CaptureSink() {
  static GlContext::WindowPicture sink;
  return sink;
}

// The outputs are written only on success. Failures after initialization terminate the display
// again, so the caller has nothing to undo.
bool MakeEgl(void*& displayOut, void*& contextOut, std::string& reason) {
  // Asking with EGL_NO_DISPLAY queries the client extensions, which can be done before a display
  // exists.
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    reason = "EGL has no surfaceless platform";
    return false;
  }
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    reason = "no EGL display";
    return false;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    reason = "EGL cannot bind OpenGL";
    eglTerminate(display);
    return false;
  }
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // No surface has to match a config here, so finding none is not fatal: null is passed on and
  // eglCreateContext decides.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) config = nullptr;
  // 4.5 core first, then 3.3 core.
  for (auto [major, minor] : {std::pair{4, 5}, std::pair{3, 3}}) {
    const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION, major, EGL_CONTEXT_MINOR_VERSION, minor,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attribs);
    if (context == EGL_NO_CONTEXT) continue;
    // A context that cannot be made current is destroyed, and the next lower version gets its try.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
      eglDestroyContext(display, context);
      continue;
    }
    displayOut = display;
    contextOut = context;
    return true;
  }
  reason = "EGL could make no OpenGL 4.5 or 3.3 core context";
  eglTerminate(display);
  return false;
}

// On success the window's context is current and swaps wait for the display refresh. On failure
// GLFW is shut down again and reason is set.
GLFWwindow* MakeWindow(const DeviceRequest& request, std::string& reason) {
  if (!glfwInit()) {
    reason = "GLFW cannot start (no display?)";
    return nullptr;
  }
  for (auto [major, minor] : {std::pair{4, 5}, std::pair{3, 3}}) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, major);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, minor);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    GLFWwindow* window = glfwCreateWindow(request.width, request.height, request.windowTitle.c_str(), nullptr, nullptr);
    if (window) {
      glfwMakeContextCurrent(window);
      glfwSwapInterval(1);
      return window;
    }
  }
  reason = "GLFW could open no OpenGL 4.5 or 3.3 core window";
  glfwTerminate();
  return nullptr;
}

}  // namespace

// A null return cleans up after itself: when ReadVersion refuses the context, the unique_ptr runs
// the destructor, which closes the window or EGL display made a moment ago.
std::unique_ptr<GlContext> GlContext::Create(const DeviceRequest& request, std::string& reason) {
  std::unique_ptr<GlContext> context(new GlContext());
  switch (request.kind) {
    case DeviceKind::GlHeadless:
      if (!MakeEgl(context->_eglDisplay, context->_eglContext, reason)) return nullptr;
      break;
    case DeviceKind::GlWindow:
      context->_window = MakeWindow(request, reason);
      if (!context->_window) return nullptr;
      break;
    case DeviceKind::GlHostContext:
      // Only the flag is kept, so the destructor finds no handles and leaves the host's context
      // alone.
      context->_hostOwned = true;
      break;
    case DeviceKind::Null:
      reason = "not a GL request";
      return nullptr;
  }
  if (!context->ReadVersion(reason)) return nullptr;
  return context;
}

bool GlContext::ReadVersion(std::string& reason) {
  const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!text) {
    reason = "no current OpenGL context";
    return false;
  }
  // The version is ten times major plus minor, so 4.5 gives 45 and the limit of 3.3 is 33.
  _versionNumber = epoxy_gl_version();
  if (_versionNumber < 33 || epoxy_is_desktop_gl() == 0) {
    reason = std::string("OpenGL 3.3 core is needed; the context gives ") + text;
    return false;
  }
  _version = text;
  return true;
}

// The second window goes first, because closing it switches back to the main window's context.
GlContext::~GlContext() {
  CloseSecondWindow();
  if (_window) {
    glfwDestroyWindow(_window);
    glfwTerminate();
  }
  if (_eglDisplay) {
    auto display = static_cast<EGLDisplay>(_eglDisplay);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(_eglContext));
    eglTerminate(display);
  }
}

// Without a window both values stay as the caller set them.
void GlContext::FramebufferSize(int& width, int& height) const {
  if (_window) glfwGetFramebufferSize(_window, &width, &height);
}

void GlContext::ShowInSecondWindow(unsigned texture, int width, int height, const std::string& title) {
  if (!_window || !texture || width <= 0 || height <= 0) return;
  if (!_second) {
    glfwDefaultWindowHints();
    // Splits the number again, 45 into 4 and 5, so the sharing context asks for the version the
    // main one has.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, _versionNumber / 10);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, _versionNumber % 10);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    _second = glfwCreateWindow(width, height, title.c_str(), nullptr, _window);
    glfwMakeContextCurrent(_window);
    // _second is still null, so the next call tries to open the window again.
    if (!_second) return;
    // Beside the main window, not on top of it, where nothing else places windows.
    int x = 0, y = 0, w = 0, h = 0;
    glfwGetWindowPos(_window, &x, &y);
    glfwGetWindowSize(_window, &w, &h);
    glfwSetWindowPos(_second, x + w, y);
  }
  glfwMakeContextCurrent(_second);
  glfwSwapInterval(0);  // the main window paces the frame
  if (!_secondFbo) glGenFramebuffers(1, &_secondFbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _secondFbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  int w = 0, h = 0;
  glfwGetFramebufferSize(_second, &w, &h);
  glBlitFramebuffer(0, 0, width, height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Has to happen while the second context is current and before its swap, since the reader takes
  // the current window's back buffer.
  Capture(1);
  glfwSwapBuffers(_second);
  glfwMakeContextCurrent(_window);
}

// The framebuffer belongs to the second context and can be deleted only while that one is current.
void GlContext::CloseSecondWindow() {
  if (!_second) return;
  glfwMakeContextCurrent(_second);
  if (_secondFbo) glDeleteFramebuffers(1, &_secondFbo);
  _secondFbo = 0;
  glfwMakeContextCurrent(_window);
  glfwDestroyWindow(_second);
  _second = nullptr;
}

void GlContext::CaptureWindows(WindowPicture sink) { CaptureSink() = std::move(sink); }

// With no sink set this returns before the costly read of the pixels.
void GlContext::Capture(int window) {
  if (!CaptureSink()) return;
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  if (ReadWindowPixels(rgba, width, height)) CaptureSink()(window, rgba, width, height);
}

bool GlContext::ReadWindowPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  GLFWwindow* window = glfwGetCurrentContext();
  if (!window) return false;
  glfwGetFramebufferSize(window, &width, &height);
  if (width <= 0 || height <= 0) return false;
  GLint read = 0, pack = 0;
  // The read binding and pack alignment are saved here and put back below, so a capture in
  // mid-frame leaves both as they were.
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows must be packed tightly: at an alignment of 8, a row of 3 pixels, 12 bytes, would take 16
  // and overrun the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glPixelStorei(GL_PACK_ALIGNMENT, pack);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  return true;
}

void GlContext::SwapBuffers() {
  if (!_window) return;
  Capture(0);
  glfwSwapBuffers(_window);
  glfwPollEvents();
}

}  // namespace engine
