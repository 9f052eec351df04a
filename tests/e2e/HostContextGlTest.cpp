// The host's own GL context: the component draws each frame into the host's
// texture or framebuffer and leaves the host's framebuffer binding as it was.
#include <gtest/gtest.h>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "talvik/component.h"

namespace {

// The first scene's camera clears to the original engine's default background colour.
constexpr std::uint8_t Background[3] = {49, 77, 121};

// Answers from the call alone and ignores the user pointer. The result is zeroed first, so a call
// that is neither getInstance nor void goes back with answered still 0.
void HostCall(void*, const talvik_call* call, talvik_call_result* result) {
  *result = talvik_call_result{};
  if (call->is_static && std::strcmp(call->method, "getInstance") == 0) {
    result->answered = 1;
    result->value.type = TALVIK_OBJECT;
    // Every getInstance gets the same handle 1; these tests never look at which object a call was
    // made on.
    result->value.object = 1;
  } else if (call->expected == TALVIK_VOID) {
    result->answered = 1;
  }
}

class HostContextTest : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from SetUp and the test body is then not run, but TearDown still is. The
  // members it looks at must therefore hold their empty values until each step succeeds.
  void SetUp() override {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) GTEST_SKIP() << "no EGL surfaceless";
    _display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (_display == EGL_NO_DISPLAY || !eglInitialize(_display, nullptr, nullptr)) GTEST_SKIP() << "no EGL display";
    // EGL creates contexts for the API bound to the thread, which is OpenGL ES at first. Without
    // this call the desktop core-profile attributes below would be asked of the wrong API.
    eglBindAPI(EGL_OPENGL_API);
    const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    _context = eglCreateContext(_display, nullptr, EGL_NO_CONTEXT, attribs);
    // No surface is attached, so there is no window picture behind framebuffer 0. Whatever the
    // tests read back has to come from a texture or framebuffer object.
    if (_context == EGL_NO_CONTEXT || !eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context))
      GTEST_SKIP() << "no OpenGL 3.3 core context can be made here";
    _data = std::filesystem::path(TALVIK_BINARY_DIR) / "data-host-context";
    std::filesystem::create_directories(_data);
    // config.data_dir points into this member, so the pointer stays valid until the fixture is
    // destroyed, after TearDown.
    _dataText = _data.string();
    talvik_config config{};
    config.packaged_dir = TALVIK_PACKAGED_DIR;
    config.data_dir = _dataText.c_str();
    config.host_call = &HostCall;
    ASSERT_EQ(talvik_start(&config), 0);
  }
  void TearDown() override {
    // Still EGL_NO_CONTEXT when SetUp skipped before making a context; then nothing was started
    // and there is nothing to stop.
    if (_context != EGL_NO_CONTEXT) {
      talvik_stop();  // with the context still current: the component frees its GL objects
      // A context that is still current is only marked for deletion, so it is released first.
      eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(_display, _context);
    }
  }

  static GLuint MakeTexture(int w, int h) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default filter expects mipmaps. Only level 0 exists, so without this the texture would
    // be incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    return texture;
  }
  // Reads through a temporary framebuffer on the read binding, which ends at 0 whatever it was
  // before; the draw binding is untouched. Row 0 is the bottom of the picture.
  static std::vector<std::uint8_t> ReadTexture(GLuint texture, int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return rgba;
  }

  EGLDisplay _display = EGL_NO_DISPLAY;
  EGLContext _context = EGL_NO_CONTEXT;
  std::filesystem::path _data;
  std::string _dataText;
};

TEST_F(HostContextTest, FramesLandInTheHostsTexture) {
  GLuint texture = MakeTexture(32, 16);
  // Framebuffer 0 with a texture name selects the texture as target; the framebuffer test below
  // passes the opposite pair.
  ASSERT_EQ(talvik_render_host_context(32, 16, 0, texture), 0);
  talvik_frame(1.0f / 60);
  auto rgba = ReadTexture(texture, 32, 16);
  // The first and last pixel, at bytes 0 and 32 * 16 * 4 - 4 = 2044, are opposite corners, so a
  // picture that fills only part of the texture is noticed.
  for (std::size_t i : {std::size_t{0}, rgba.size() - 4}) {
    EXPECT_NEAR(rgba[i + 0], Background[0], 2);
    EXPECT_NEAR(rgba[i + 1], Background[1], 2);
    EXPECT_NEAR(rgba[i + 2], Background[2], 2);
  }
  glDeleteTextures(1, &texture);
}

TEST_F(HostContextTest, AFrameNobodySeesLeavesTheHostsTextureAlone) {
  GLuint texture = MakeTexture(16, 16);
  ASSERT_EQ(talvik_render_host_context(16, 16, 0, texture), 0);
  talvik_frame(1.0f / 60);
  // The host paints over the picture: an unseen frame leaves its paint, a seen one draws again.
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  // Magenta reads back as 255, 0, 255, far outside the tolerance of 2 around the background's 49,
  // 77, 121, so paint and frame can't be confused.
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  talvik_frame_unseen(1.0f / 60);
  auto rgba = ReadTexture(texture, 16, 16);
  EXPECT_EQ(rgba[0], 255);
  EXPECT_EQ(rgba[1], 0);
  EXPECT_EQ(rgba[2], 255);
  talvik_frame(1.0f / 60);
  rgba = ReadTexture(texture, 16, 16);
  EXPECT_NEAR(rgba[0], Background[0], 2);
  EXPECT_NEAR(rgba[2], Background[2], 2);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &texture);
}

TEST_F(HostContextTest, FramesLandInTheHostsFramebufferWhoseBindingStays) {
  GLuint texture = MakeTexture(16, 16);
  GLuint fbo = 0, other = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glGenFramebuffers(1, &other);
  // A framebuffer other than the target is bound when the frame is drawn, so the component has to
  // switch to fbo and back for the check below to hold.
  glBindFramebuffer(GL_FRAMEBUFFER, other);
  ASSERT_EQ(talvik_render_host_context(16, 16, fbo, 0), 0);
  talvik_frame(1.0f / 60);
  GLint bound = 0;
  // Asked before ReadTexture, which changes framebuffer bindings itself.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), other);
  auto rgba = ReadTexture(texture, 16, 16);
  EXPECT_NEAR(rgba[0], Background[0], 2);
  EXPECT_NEAR(rgba[2], Background[2], 2);
  glDeleteFramebuffers(1, &fbo);
  glDeleteFramebuffers(1, &other);
  glDeleteTextures(1, &texture);
}

}  // namespace
