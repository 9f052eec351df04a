// The OpenGL device: meshes, textures and per-object matrices live on the GPU
// and are sent again only when their version or value changed.
#include "engine/render/GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/GlCompute.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlShaderLibrary.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Vertex attribute locations every shader uses.
enum : GLuint { LocPosition = 0, LocNormal = 1, LocTangent = 2, LocColor = 3, LocUv0 = 4, LocUv1 = 5, LocInstance = 8 };

// std140 layout of the per-camera block.
struct CameraBlock {
  // Built from 16-float matrices and 4-float vectors because std140 starts array elements and vec3
  // values on 16-byte steps. Laid out so, the struct needs no padding and is 496 bytes in C++ and
  // in the shader alike. A new member must keep to that pattern and be added to the shaders' block
  // in the same place.
  float view[16], projection[16], viewProjection[16], inverseViewProjection[16];
  float cameraPosition[4];
  float fogColor[4];
  float fogParams[4];  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
  float sunDirection[4];  // towards the sun; w = 1 when there is one
  float sunColor[4];
  float sh[9][4];  // band-scaled coefficients per basis function
  float time[4];
};

// Uploaded whole to uniform binding 1 by BindObject, so order and sizes must match the block the
// shaders declare.
struct ObjectBlock {
  float objectToWorld[16];
  float worldToObject[16];
  float normalToWorld[16];  // inverse transpose, so shaders need no per-vertex transpose
};


void CopyMatrix(float* out, const Matrix4x4& m) {
  for (int i = 0; i < 16; ++i) out[i] = m[i];
}

// One inversion serves two members. The inverse transpose keeps normals perpendicular under uneven
// scale: for a scale of (2, 1, 1) it multiplies the normal's x by 0.5, not by 2.
ObjectBlock MakeObjectBlock(const Matrix4x4& m) {
  ObjectBlock b;
  Matrix4x4 inverse = m.inverse();
  CopyMatrix(b.objectToWorld, m);
  CopyMatrix(b.worldToObject, inverse);
  CopyMatrix(b.normalToWorld, inverse.transpose());
  return b;
}

struct FormatInfo {
  GLenum internal, format, type;
};

// The internal formats must stay in step with ImageFormat in GlCompute.cpp, which binds the same
// textures as images. Depth still gets an RGBA8 colour texture; its depth goes to the renderbuffer
// that MakeTarget adds.
FormatInfo GlFormat(RenderTextureFormat f) {
  switch (f) {
    case RenderTextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case RenderTextureFormat::RHalf: return {GL_R16F, GL_RED, GL_HALF_FLOAT};
    case RenderTextureFormat::RGHalf: return {GL_RG16F, GL_RG, GL_HALF_FLOAT};
    case RenderTextureFormat::ARGBHalf: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case RenderTextureFormat::RFloat: return {GL_R32F, GL_RED, GL_FLOAT};
    case RenderTextureFormat::Depth: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case RenderTextureFormat::ARGB32: break;
  }
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

// Works on the texture currently bound to target, so the caller binds it first.
void ApplySampler(const Texture& t, bool mips, GLenum target = GL_TEXTURE_2D) {
  GLint wrap = t.wrapMode() == TextureWrapMode::Clamp      ? GL_CLAMP_TO_EDGE
               : t.wrapMode() == TextureWrapMode::Repeat   ? GL_REPEAT
                                                           : GL_MIRRORED_REPEAT;
  GLint mag = t.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  // A mip filter is chosen only when mips exist, because a texture without its lower levels would
  // be incomplete under such a filter. Bilinear picks the nearest level, and the last case blends
  // two levels.
  GLint min = !mips ? mag : t.filterMode() == FilterMode::Point ? GL_NEAREST_MIPMAP_NEAREST
                          : t.filterMode() == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                                   : GL_LINEAR_MIPMAP_LINEAR;
  glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
}

// In the host's context every call leaves the host's framebuffer bindings as it found them.
class BindingGuard {
 public:
  explicit BindingGuard(bool active) : _active(active) {
    if (!_active) return;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &_read);
  }
  ~BindingGuard() {
    if (!_active) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_draw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(_read));
  }
  // A copy would put the bindings back a second time, at the end of its own life.
  BindingGuard(const BindingGuard&) = delete;
  BindingGuard& operator=(const BindingGuard&) = delete;

 private:
  bool _active;
  GLint _draw = 0, _read = 0;
};

// A frame runs as BeginFrame, any number of RenderPass and Blit calls, then Present. GPU copies
// sit in maps keyed by id, or by address for meshes, and each remembers the version it was filled
// from, so the first use after a change sends the data again. Drawing goes through DrawFbo, and
// whatever reads or shows a display must call Resolve first.
class GlDevice final : public RenderDevice {
 public:
  // _context is declared first, so it is ready when _shaders asks for its version, and it is
  // destroyed last, after the members that own GL objects.
  GlDevice(std::unique_ptr<GlContext> context, const DeviceRequest& request)
      : _context(std::move(context)), _shaders(_context->versionNumber()), _request(request) {
    BindingGuard keep(_context->hostOwned());
    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_cameraUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, _cameraUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(CameraBlock), nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &_scratchObjectUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, _scratchObjectUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(ObjectBlock), nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &_instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // Room for 64 matrices to begin with; Draw enlarges it when a batch needs more.
    _instanceCapacity = 64;
    glBufferData(GL_ARRAY_BUFFER, _instanceCapacity * sizeof(Matrix4x4), nullptr, GL_STREAM_DRAW);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // One white pixel stands in for 2D textures that are unset or empty, so a shader that
    // multiplies by its texture keeps its plain colour.
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Rows are packed without padding in both directions, as the vectors used for reading and
    // uploading expect.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenQueries(2, _timerQueries);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 samples on a context that offers 4 gives 4. Results below 2 mean no
    // multisampling and are stored as 0, the value the rest of the class tests for.
    _samples = std::min(request.antiAliasing, static_cast<int>(maxSamples));
    if (_samples < 2) _samples = 0;
    int w = request.width, h = request.height;
    // A window's framebuffer can differ from the requested size, for example on a scaled desktop,
    // so its real pixel size is used.
    if (_context->windowed()) _context->FramebufferSize(w, h);
    SetDisplaySize(w, h);
    // Compute shaders came with OpenGL 4.3; below that _compute stays null and compute() returns
    // null. The callbacks capture this, which holds because the device owns _compute.
    if (_context->versionNumber() >= 43)
      _compute = CreateGlCompute({[this](RenderTexture& t) { return TargetFor(t).color; },
                                  [this](Texture& t) { return TextureFor(t); },
                                  [this](const GraphicsBuffer& b) { return StorageFor(b); }});
    Log::Info("Rendering with OpenGL " + _context->version() +
              (_samples ? ", " + std::to_string(_samples) + "x multisampling" : ""));
  }

  // This body runs before the members are destroyed, so the context is still there for the
  // deletes.
  ~GlDevice() override {
    for (auto& [id, t] : _targets) DeleteTarget(t);
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.texture);
    for (auto& [ptr, m] : _meshes) DeleteMesh(m);
    for (auto& [id, o] : _objects) glDeleteBuffers(1, &o.ubo);
    for (auto& [id, b] : _buffers) glDeleteBuffers(1, &b.buffer);
    DeleteTarget(_display);
    for (auto& [index, t] : _extra) DeleteTarget(t);
    // The attached texture belongs to the host; only the framebuffer made around it is deleted.
    if (_hostTarget.fbo) glDeleteFramebuffers(1, &_hostTarget.fbo);
    glDeleteBuffers(1, &_cameraUbo);
    glDeleteBuffers(1, &_scratchObjectUbo);
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteTextures(1, &_whiteTexture);
    glDeleteVertexArrays(1, &_emptyVao);
    if (_queryRunning) glEndQuery(GL_TIME_ELAPSED);
    glDeleteQueries(2, _timerQueries);
  }

  const char* name() const override { return "gl"; }
  bool drawsPixels() const override { return true; }

  // Draws one camera's view: bind the target, limit it to the viewport, clear, then sky, then the
  // items in the order given. A null target means a display, and an unknown display number skips
  // the pass.
  void RenderPass(const CameraPass& pass, std::span<const DrawItem> draws) override {
    if (!pass.target && !drawsDisplays()) {
      PreparePrograms(pass, draws);
      return;
    }
    BindingGuard keep(_context->hostOwned());
    Target* display = pass.target ? nullptr : DisplayTarget(pass.display);
    if (!pass.target && !display) return;  // no such display
    Target& target = pass.target ? TargetFor(*pass.target) : *display;
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo(target));
    // One framebuffer and one depth buffer serve all six faces, so the pass's face is attached
    // each time. Out-of-range faces are clamped: 7 draws into face 5.
    if (target.cube)
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                             GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(std::clamp(pass.cubeFace, 0, 5)),
                             target.color, 0);
    GLint x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
    GLsizei w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box. Without it, a camera covering a
    // quarter of the target would wipe the other three quarters.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    UploadCamera(pass);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, _cameraUbo);
    // glClear also obeys the depth mask, and the last draw may have switched depth writes off,
    // which would leave old depth in place.
    glDepthMask(GL_TRUE);
    switch (pass.clearFlags) {
      // The colour is cleared for a sky as well, so a pass without a skybox material or with a
      // broken sky shader still has a defined background.
      case CameraClearFlags::Skybox:
      case CameraClearFlags::SolidColor:
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClearFlags::Nothing: break;
    }
    // Makes the first draw send all its uniforms, as the remembered state is trusted within one
    // pass only.
    _lastStateKey = {};
    if (pass.clearFlags == CameraClearFlags::Skybox && pass.skybox) DrawFullScreen(*pass.skybox, nullptr, true);
    for (const DrawItem& d : draws) Draw(d);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // The pass changed level 0, so the smaller levels are rebuilt before something samples them.
    if (pass.target && pass.target->useMipMap() && pass.target->autoGenerateMips()) {
      GLenum kind = target.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
      glBindTexture(kind, target.color);
      glGenerateMipmap(kind);
    }
  }

  bool CreateRenderTexture(RenderTexture& texture) override {
    BindingGuard keep(_context->hostOwned());
    TargetFor(texture);
    return true;
  }

  // Drops the GPU side only. If the texture is used again, TargetFor builds a fresh target with
  // undefined contents.
  void ReleaseRenderTexture(RenderTexture& texture) override {
    auto it = _targets.find(texture.id());
    if (it == _targets.end()) return;
    DeleteTarget(it->second);
    _targets.erase(it);
  }

  // A null source or destination means the main display. Without a material, a copy from a render
  // texture or the display is a framebuffer blit; other sources, multisampled destinations and
  // materials go through a full-screen triangle.
  void Blit(Texture* source, RenderTexture* destination, Material* material) override {
    if (!destination && !drawsDisplays()) return;
    BindingGuard keep(_context->hostOwned());
    Target& target = destination ? TargetFor(*destination) : _display;
    // The display's colour texture lags behind its multisampled buffer until this runs.
    if (!source) Resolve(_display);
    // May add entries to _targets while target refers to one; references into an unordered_map
    // survive insertions, so that is fine.
    GLuint sourceTexture = source ? TextureFor(*source) : _display.color;
    // A multisampled destination takes the copy as a drawing, not as a framebuffer blit.
    if (!material && target.fbo != 0 && !target.msaaFbo) {
      // A plain copy: stretch the source into the whole destination.
      Target* from = nullptr;
      if (!source) from = &_display;
      else if (auto* rt = dynamic_cast<RenderTexture*>(source)) from = &TargetFor(*rt);
      // Null here means the source is not a render texture and has no framebuffer to copy from, so
      // the drawing path below takes over.
      if (from) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo);
        glBlitFramebuffer(0, 0, from->width, from->height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
      }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFbo(target));
    glViewport(0, 0, target.width, target.height);
    _lastStateKey = {};
    // Made on the first blit that needs it and shared by later ones.
    static Material copy("Hidden/Blit");
    Material& m = material ? *material : copy;
    DrawFullScreen(m, &sourceTexture, false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Gives tightly packed RGBA, bottom row first, 4 bytes per pixel: 640 by 480 makes 1228800
  // bytes. Formats with other channels or floats are converted by GL to bytes.
  bool ReadPixels(RenderTexture* source, std::vector<std::uint8_t>& rgba, int& width, int& height) override {
    BindingGuard keep(_context->hostOwned());
    Target& t = source ? TargetFor(*source) : _display;
    if (t.width <= 0 || t.height <= 0) return false;
    Resolve(t);
    width = t.width;
    height = t.height;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
  }

  // The picture is lost on a real size change, while an equal size returns early and keeps it.
  // Sizes below 1 are raised to 1, since a target needs at least one pixel.
  void SetDisplaySize(int width, int height) override {
    BindingGuard keep(_context->hostOwned());
    width = std::max(1, width);
    height = std::max(1, height);
    if (_display.fbo && _display.width == width && _display.height == height) return;
    DeleteTarget(_display);
    RenderTextureDescriptor d;
    d.width = width;
    d.height = height;
    d.depthBufferBits = 24;
    _display = MakeTarget(d, nullptr);
    AddSamples(_display);
  }
  int displayWidth() const override { return _display.width; }
  int displayHeight() const override { return _display.height; }

  // Handles displays 1 to MaxDisplays - 1; the main one has SetDisplaySize. A width or height of
  // zero or less removes the display, after which its size reads as 0 and passes to it are
  // skipped.
  void SetExtraDisplaySize(int display, int width, int height) override {
    if (display <= 0 || display >= MaxDisplays) return;
    BindingGuard keep(_context->hostOwned());
    auto it = _extra.find(display);
    if (width <= 0 || height <= 0) {
      if (it != _extra.end()) DeleteTarget(it->second), _extra.erase(it);
      return;
    }
    if (it != _extra.end() && it->second.width == width && it->second.height == height) return;
    if (it != _extra.end()) DeleteTarget(it->second);
    RenderTextureDescriptor d;
    d.width = width;
    d.height = height;
    d.depthBufferBits = 24;
    _extra[display] = MakeTarget(d, nullptr);
    AddSamples(_extra[display]);
    // New storage has undefined contents, and the display may be shown before a camera draws to
    // it.
    ClearTarget(_extra[display]);
  }
  int extraDisplayWidth(int display) const override {
    auto it = _extra.find(display);
    return it == _extra.end() ? 0 : it->second.width;
  }
  int extraDisplayHeight(int display) const override {
    auto it = _extra.find(display);
    return it == _extra.end() ? 0 : it->second.height;
  }
  bool ReadDisplayPixels(int display, std::vector<std::uint8_t>& rgba, int& width, int& height) override {
    if (display == 0) return ReadPixels(nullptr, rgba, width, height);
    Target* t = DisplayTarget(display);
    if (!t) return false;
    BindingGuard keep(_context->hostOwned());
    Resolve(*t);
    width = t->width;
    height = t->height;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
  }
  // Ends the frame in a fixed order: close the timer query, count the frame, copy the display to
  // the window or host, then follow a new window size. Headless contexts only do the timing, the
  // count and the purge.
  void Present() override {
    if (!drawsDisplays()) return;
    if (_queryRunning) {
      glEndQuery(GL_TIME_ELAPSED);
      _queryRunning = false;
      // _frame is not raised yet, so this picks the other query: in frame 5, which used query 1,
      // (5 + 1) % 2 gives 0, the one from frame 4. If its result is not ready, the last known time
      // stays rather than waiting for the GPU.
      GLuint previous = _timerQueries[(_frame + 1) % 2];
      GLint ready = 0;
      if (_frame > 0) glGetQueryObjectiv(previous, GL_QUERY_RESULT_AVAILABLE, &ready);
      if (ready) {
        GLuint64 ns = 0;
        glGetQueryObjectui64v(previous, GL_QUERY_RESULT, &ns);
        // Nanoseconds to milliseconds: 16600000 becomes 16.6.
        _gpuFrameTimeMs = static_cast<double>(ns) / 1e6;
      }
    }
    ++_frame;
    if (_context->windowed()) {
      int w = 0, h = 0;
      _context->FramebufferSize(w, h);
      BlitDisplayTo(0, w, h);
      if (_request.externalWindow) {
        // The second window samples the colour texture itself, so the multisampled picture has to
        // be resolved into it first.
        if (Target* external = DisplayTarget(1))
          Resolve(*external), _context->ShowInSecondWindow(external->color, external->width, external->height,
                                       _request.windowTitle + " (external display)");
        else
          _context->CloseSecondWindow();
      }
      _context->SwapBuffers();
      // Resizing after the swap lets the finished frame be shown, stretched if needed, and gives
      // the next frame the new size. A minimized window reports 0 and keeps the old target.
      if (w > 0 && h > 0) SetDisplaySize(w, h);
    } else if (_context->hostOwned()) {
      if (_request.hostTexture) {
        if (!_hostTarget.fbo) glGenFramebuffers(1, &_hostTarget.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _hostTarget.fbo);
        // Attached anew each frame around the host's texture; the framebuffer itself is made once.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _request.hostTexture, 0);
        BlitDisplayTo(_hostTarget.fbo, _display.width, _display.height);
      } else {
        BlitDisplayTo(_request.hostFramebuffer, _display.width, _display.height);
      }
      // Puts back the bindings BeginFrame saved, which the copy above has replaced.
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_hostDrawBinding));
      glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(_hostReadBinding));
    }
    if (_frame % 120 == 0) Purge();
  }

  void Finish() override { glFinish(); }

  ComputeDevice* compute() override { return _compute.get(); }

  // The vector is sized and zeroed before the check, so a false return still leaves width x height
  // x 4 zeros.
  bool ReadTexels(RenderTexture& texture, std::vector<float>& rgba) override {
    rgba.assign(static_cast<std::size_t>(texture.width()) * texture.height() * 4, 0.0f);
    if (texture.dimension() != TextureDimension::Tex2D) return false;
    glBindTexture(GL_TEXTURE_2D, TargetFor(texture).color);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
  }

  // Does nothing for textures that are not 2D or when rgba holds fewer than width x height x 4
  // values; extra values are ignored.
  void WriteTexels(RenderTexture& texture, std::span<const float> rgba) override {
    if (texture.dimension() != TextureDimension::Tex2D ||
        rgba.size() < static_cast<std::size_t>(texture.width()) * texture.height() * 4)
      return;
    glBindTexture(GL_TEXTURE_2D, TargetFor(texture).color);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_FLOAT, rgba.data());
    if (texture.useMipMap() && texture.autoGenerateMips()) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  double gpuFrameTimeMs() const override { return _gpuFrameTimeMs; }

  // Starts the GPU timer, remembers the host's framebuffers and blacks out the displays, so areas
  // no camera covers do not show the last frame.
  void BeginFrame() override {
    if (!drawsDisplays()) return;
    // Frame N is timed by one query while the other, from frame N-1, is read when ready.
    if (!_queryRunning) {
      glBeginQuery(GL_TIME_ELAPSED, _timerQueries[_frame % 2]);
      _queryRunning = true;
    }
    if (_context->hostOwned()) {
      glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_hostDrawBinding);
      glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &_hostReadBinding);
    }
    ClearTarget(_display);
    for (auto& [index, target] : _extra) ClearTarget(target);
  }


  // The id may sit in either map: render textures live in _targets, uploaded ones in _textures.
  // Unknown ids are ignored.
  void ForgetTexture(std::uint64_t id) override {
    if (auto it = _targets.find(id); it != _targets.end()) {
      DeleteTarget(it->second);
      _targets.erase(it);
    }
    if (auto it = _textures.find(id); it != _textures.end()) {
      glDeleteTextures(1, &it->second.texture);
      _textures.erase(it);
    }
  }
  void ForgetBuffer(std::uint64_t id) override {
    if (auto it = _buffers.find(id); it != _buffers.end()) {
      glDeleteBuffers(1, &it->second.buffer);
      _buffers.erase(it);
    }
  }

 private:
  // Plain handles with no destructor: copying shares the GL names, and dropping a record without
  // DeleteTarget leaks them.
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool cube = false;
    std::uint64_t version = 0;
    // Multisampled displays draw here; fbo/color hold the resolved picture.
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    bool unresolved = false;  // msaaFbo was drawn into since the last resolve
  };
  struct GpuTexture {
    GLuint texture = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
  };
  struct GpuBuffer {
    GLuint buffer = 0;
    std::uint64_t version = 0;
  };
  // The map key is a bare address, so owner tells whether the mesh that filled this record is
  // still the one living there.
  struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    // All bits set, so a new record does not match a mesh still at version 0 and gets its first
    // upload.
    std::uint64_t version = ~0ull;
    GLuint vao = 0, ebo = 0;
    GLuint vbo[6] = {0, 0, 0, 0, 0, 0};
    std::uint64_t lastFrame = 0;
  };
  struct GpuObject {
    GLuint ubo = 0;
    std::uint64_t pose = 0;
    // Kept apart from pose, because a pose of 0 may be a real transform version and must not pass
    // for uploaded data.
    bool filled = false;
    std::uint64_t lastFrame = 0;
  };
  // Holds everything the plain uniform values depend on. If two draws in a row have equal keys,
  // ApplyUniforms can leave those values alone; a new source of values has to be added here as
  // well.
  struct StateKey {
    const GlProgram* program = nullptr;
    const Material* material = nullptr;
    std::uint64_t materialVersion = 0;
    const ShaderPropertySheet* block = nullptr;
    std::uint64_t blockVersion = 0;
    std::uint64_t globalVersion = 0;
    bool operator==(const StateKey&) const = default;
  };

  static void ClearTarget(Target& t) {
    // A scissor box or closed depth mask left from drawing would limit the clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    for (GLuint fbo : {t.fbo, t.msaaFbo}) {
      if (!fbo) continue;
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Both framebuffers now hold the same black, so there is nothing to resolve.
    t.unresolved = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Gives a display target its multisampled twin (when the context offers samples).
  void AddSamples(Target& t) {
    if (!_samples) return;
    glGenRenderbuffers(1, &t.msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, t.msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, t.width, t.height);
    glGenRenderbuffers(1, &t.msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, t.width, t.height);
    glGenFramebuffers(1, &t.msaaFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.msaaFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.msaaDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete) return;
    Log::Warning("Multisampled display " + std::to_string(t.width) + "x" + std::to_string(t.height) +
                 " is incomplete; drawing without multisampling");
    // Falls back for good: with _samples at 0, displays made later skip multisampling, while this
    // target goes on with its ordinary framebuffer.
    DeleteSamples(t);
    _samples = 0;
  }

  static void DeleteSamples(Target& t) {
    if (t.msaaFbo) glDeleteFramebuffers(1, &t.msaaFbo);
    if (t.msaaColor) glDeleteRenderbuffers(1, &t.msaaColor);
    if (t.msaaDepth) glDeleteRenderbuffers(1, &t.msaaDepth);
    t.msaaFbo = t.msaaColor = t.msaaDepth = 0;
    t.unresolved = false;
  }

  // The framebuffer draws go to; what is drawn there reaches the colour texture at Resolve.
  static GLuint DrawFbo(Target& t) {
    if (!t.msaaFbo) return t.fbo;
    t.unresolved = true;
    return t.msaaFbo;
  }

  // Brings a multisampled target's picture into its colour texture (before it is read or shown).
  static void Resolve(Target& t) {
    if (!t.unresolved) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo);
    // A blit obeys the scissor box too, so a leftover one would resolve just part of the picture.
    glDisable(GL_SCISSOR_TEST);
    // Source and destination rectangles are the same, as GL requires when it averages samples down
    // to one.
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    t.unresolved = false;
  }

  Target* DisplayTarget(int display) {
    if (display == 0) return &_display;
    auto it = _extra.find(display);
    return it == _extra.end() ? nullptr : &it->second;
  }

  // Builds the colour texture, its framebuffer and, if asked for, a depth buffer. Displays pass a
  // null sampler and get plain linear filtering. An incomplete framebuffer is logged but still
  // returned.
  Target MakeTarget(const RenderTextureDescriptor& d, const Texture* sampler) {
    Target t;
    t.width = d.width;
    t.height = d.height;
    FormatInfo f = GlFormat(d.colorFormat);
    t.cube = d.dimension == TextureDimension::Cube;
    GLenum target = t.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    glGenTextures(1, &t.color);
    glBindTexture(target, t.color);
    for (int face = 0; face < (t.cube ? 6 : 1); ++face)
      glTexImage2D(t.cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D, 0, static_cast<GLint>(f.internal),
                   d.width, d.height, 0, f.format, f.type, nullptr);
    if (sampler) {
      ApplySampler(*sampler, d.useMipMap, target);
    } else {
      glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    // Also creates storage for the lower levels, which the mip filter set above needs.
    if (d.useMipMap) glGenerateMipmap(target);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, t.cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X : GL_TEXTURE_2D,
                           t.color, 0);
    if (d.depthBufferBits > 0) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      // More than 16 bits gives 24-bit depth with 8 bits of stencil, so 24 and 32 end up the same;
      // 1 to 16 gives 16-bit depth without stencil.
      bool stencil = d.depthBufferBits > 16;
      glRenderbufferStorage(GL_RENDERBUFFER, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, d.width, d.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("Render target " + std::to_string(d.width) + "x" + std::to_string(d.height) + " is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
  }

  void DeleteTarget(Target& t) {
    DeleteSamples(t);
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Zeroed handles make a second call harmless and make TargetFor see the record as empty.
    t = {};
  }

  // Finds or builds the target. A changed version deletes the old GL objects and loses their
  // contents, so GL names taken earlier must not be kept across calls. The reference itself holds
  // until the entry is erased.
  Target& TargetFor(RenderTexture& rt) {
    Target& t = _targets[rt.id()];
    if (!t.fbo || t.version != rt.version()) {
      DeleteTarget(t);
      t = MakeTarget(rt.descriptor(), &rt);
      t.version = rt.version();
    }
    return t;
  }

  // Gives the GL name to sample from, uploading if needed. Render textures lead to their target's
  // colour texture; a Texture2D is sent when its version moved; other kinds and empty textures
  // give the white pixel.
  GLuint TextureFor(Texture& texture) {
    if (auto* rt = dynamic_cast<RenderTexture*>(&texture)) return TargetFor(*rt).color;
    auto* t2 = dynamic_cast<Texture2D*>(&texture);
    if (!t2 || t2->width() == 0 || t2->height() == 0) return _whiteTexture;
    GpuTexture& g = _textures[texture.id()];
    if (!g.texture || g.version != texture.version()) {
      RectInt region;
      // The shortcut needs existing storage of the same size, since glTexSubImage2D can fill
      // storage but not resize it.
      if (g.texture && g.width == t2->width() && g.height == t2->height() && t2->ChangedRegionSince(g.version, region)) {
        // Only a rectangle changed (new glyphs on an atlas page): send just its rows.
        glBindTexture(GL_TEXTURE_2D, g.texture);
        if (!region.empty()) {
          // The rows lie inside a wider image, so GL must step by the full width. On a 1024-wide
          // page, a region at x 10, y 2 starts at pixel 2 * 1024 + 10 = 2058, and its next row
          // 1024 pixels on.
          glPixelStorei(GL_UNPACK_ROW_LENGTH, t2->width());
          glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
                          t2->GetPixels32().data() + static_cast<std::size_t>(region.y) * t2->width() + region.x);
          // Back to 0, as the other uploads pass tightly packed rows and would be read with the
          // wrong step.
          glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
          if (t2->mipChain()) glGenerateMipmap(GL_TEXTURE_2D);
        }
        g.version = texture.version();
        return g.texture;
      }
      if (!g.texture) glGenTextures(1, &g.texture);
      glBindTexture(GL_TEXTURE_2D, g.texture);
      // Replaces the whole store, so this path covers the first upload and size changes as well.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t2->GetPixels32().data());
      g.width = t2->width();
      g.height = t2->height();
      ApplySampler(*t2, t2->mipChain());
      if (t2->mipChain()) glGenerateMipmap(GL_TEXTURE_2D);
      g.version = texture.version();
    }
    return g.texture;
  }

  void DeleteMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    // Zero names are ignored by GL, so streams that were absent need no check.
    glDeleteBuffers(6, m.vbo);
    m = {};
  }

  // Fills one attribute of the bound vertex array. An empty stream is switched off and reads as a
  // constant instead: normals as (0, 1, 0), colours as opaque white.
  template <class T>
  void Stream(GLuint& vbo, GLuint location, const std::vector<T>& data, int components, float defX, float defY,
              float defZ, float defW) {
    if (data.empty()) {
      glDisableVertexAttribArray(location);
      glVertexAttrib4f(location, defX, defY, defZ, defW);
      return;
    }
    if (!vbo) glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Allocates and fills in one go, so a mesh that grew or shrank needs no special case.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(T), nullptr);
  }

  // Returns the mesh's GPU copy and rebuilds it only when the version differs. A record whose
  // owner is another mesh is deleted first, which also resets its version and forces the upload.
  GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& m = _meshes[mesh.get()];
    if (m.owner.lock() != mesh) DeleteMesh(m), m.owner = mesh;  // a new mesh at a freed address
    m.lastFrame = _frame;
    if (m.version == mesh->version()) return m;
    if (!m.vao) glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    Stream(m.vbo[0], LocPosition, mesh->vertices(), 3, 0, 0, 0, 1);
    Stream(m.vbo[1], LocNormal, mesh->normals(), 3, 0, 1, 0, 0);
    Stream(m.vbo[2], LocTangent, mesh->tangents(), 4, 1, 0, 0, 1);
    Stream(m.vbo[3], LocColor, mesh->colors(), 4, 1, 1, 1, 1);
    std::vector<Vector4> uv;
    mesh->GetUVs(0, uv);
    Stream(m.vbo[4], LocUv0, uv, 4, 0, 0, 0, 0);
    mesh->GetUVs(1, uv);
    Stream(m.vbo[5], LocUv1, uv, 4, 0, 0, 0, 0);
    // Instance matrices come from the shared stream buffer (read only by instanced variants).
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // A mat4 attribute takes four locations, here 8 to 11, one column of 16 bytes each, so column
    // 2 starts at byte 32. The divisor of 1 moves to the next matrix per instance rather than per
    // vertex.
    for (GLuint c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(LocInstance + c);
      glVertexAttribPointer(LocInstance + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                            reinterpret_cast<void*>(c * 4 * sizeof(float)));
      glVertexAttribDivisor(LocInstance + c, 1);
    }
    if (!m.ebo) glGenBuffers(1, &m.ebo);
    // The vertex array records this binding, so it must be made while m.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    const auto& indices = mesh->indexBuffer();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    m.version = mesh->version();
    return m;
  }

  void UploadCamera(const CameraPass& pass) {
    // Zero-filled, so a pass without a sun sends w = 0 and a black sun colour.
    CameraBlock b{};
    Matrix4x4 vp = pass.projection * pass.view;
    CopyMatrix(b.view, pass.view);
    CopyMatrix(b.projection, pass.projection);
    CopyMatrix(b.viewProjection, vp);
    CopyMatrix(b.inverseViewProjection, vp.inverse());
    b.cameraPosition[0] = pass.cameraPosition.x;
    b.cameraPosition[1] = pass.cameraPosition.y;
    b.cameraPosition[2] = pass.cameraPosition.z;
    b.cameraPosition[3] = 1;
    b.fogColor[0] = pass.fogColor.r;
    b.fogColor[1] = pass.fogColor.g;
    b.fogColor[2] = pass.fogColor.b;
    b.fogColor[3] = pass.fogColor.a;
    b.fogParams[0] = pass.fog ? static_cast<float>(pass.fogMode) : 0.0f;
    b.fogParams[1] = pass.fogDensity;
    b.fogParams[2] = pass.fogStart;
    b.fogParams[3] = pass.fogEnd;
    if (pass.hasSun) {
      // The pass gives the direction the light travels and the block wants the way to the sun:
      // straight down, (0, -1, 0), is sent as (0, 1, 0).
      b.sunDirection[0] = -pass.sunDirection.x;
      b.sunDirection[1] = -pass.sunDirection.y;
      b.sunDirection[2] = -pass.sunDirection.z;
      b.sunDirection[3] = 1;
      b.sunColor[0] = pass.sunColor.r;
      b.sunColor[1] = pass.sunColor.g;
      b.sunColor[2] = pass.sunColor.b;
    }
    // Weights for the three spherical-harmonics bands, one, three and five coefficients. They are
    // the cosine-lobe factors pi, 2 pi / 3 and pi / 4 divided by pi, applied here once so shaders
    // need not do it per pixel.
    const float band[9] = {1, 2.0f / 3, 2.0f / 3, 2.0f / 3, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f};
    for (int k = 0; k < 9; ++k)
      for (int ch = 0; ch < 3; ++ch) b.sh[k][ch] = pass.ambient(ch, k) * band[k];
    b.time[0] = pass.time;
    glBindBuffer(GL_UNIFORM_BUFFER, _cameraUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(b), &b);
  }

  // Puts the object's matrices at uniform binding 1. A renderer with an id keeps its own buffer,
  // so an unmoved object costs one bind; items without an id share the scratch buffer, rewritten
  // each time.
  void BindObject(const DrawItem& d) {
    if (d.rendererId == 0 || d.instanced) {
      // Instanced draws get the identity here, since one shared matrix cannot place them all.
      ObjectBlock b = MakeObjectBlock(d.instanced ? Matrix4x4::identity() : d.localToWorld);
      glBindBuffer(GL_UNIFORM_BUFFER, _scratchObjectUbo);
      // Overwriting between draws is sound because GL runs commands in order: draws already issued
      // still see the earlier matrices.
      glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(b), &b);
      glBindBufferBase(GL_UNIFORM_BUFFER, 1, _scratchObjectUbo);
      return;
    }
    GpuObject& o = _objects[d.rendererId];
    o.lastFrame = _frame;
    if (!o.ubo) {
      glGenBuffers(1, &o.ubo);
      glBindBuffer(GL_UNIFORM_BUFFER, o.ubo);
      glBufferData(GL_UNIFORM_BUFFER, sizeof(ObjectBlock), nullptr, GL_DYNAMIC_DRAW);
    }
    // Sends matrices on first use or when the transform version differs, so code that moves an
    // object has to change that version.
    if (!o.filled || o.pose != d.transformVersion) {
      ObjectBlock b = MakeObjectBlock(d.localToWorld);
      glBindBuffer(GL_UNIFORM_BUFFER, o.ubo);
      glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(b), &b);
      o.pose = d.transformVersion;
      o.filled = true;
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, 1, o.ubo);
  }

  // Sets each of these states outright for every draw, so the result does not depend on what the
  // previous program left.
  void ApplyState(const GlRenderState& s) {
    if (s.blend == GlRenderState::Blend::Off) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      // Alpha gets its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
      // 0.75. With the colour factors it would come out as 0.5.
      if (s.blend == GlRenderState::Blend::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      else glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    // Less-or-equal lets geometry at the far plane, depth 1, pass against a freshly cleared
    // buffer.
    if (s.zTest) glEnable(GL_DEPTH_TEST), glDepthFunc(GL_LEQUAL);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == GlRenderState::Cull::Off) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      // Clockwise faces are front faces in the left-handed world; the view flip makes them counter-clockwise here.
      glFrontFace(GL_CCW);
      glCullFace(s.cull == GlRenderState::Cull::Back ? GL_BACK : GL_FRONT);
    }
  }

  // Values come from the property block, then the material, then the globals.
  void ApplyUniforms(const GlProgram& p, const Material& material, const ShaderPropertySheet* block,
                     const DrawItem* d, const GLuint* mainTexOverride) {
    // The version numbers catch edits made in place: the same material object with one value
    // changed gives a different key.
    StateKey key{&p, &material, material.version(), block, block ? block->version() : 0, Shader::globalVersion()};
    // Plain values are still in the program when the key repeats. An override texture is not part
    // of the key, so it turns the shortcut off.
    bool same = key == _lastStateKey && !mainTexOverride;
    _lastStateKey = key;
    int unit = 0;
    static const int mainTexId = Shader::PropertyToID("_MainTex");
    for (const GlProgram::Uniform& u : p.uniforms) {
      // These values belong to the single draw rather than to the material, so they are sent even
      // when the key repeats. Without a draw item the fade is 1.
      if (u.builtin >= 0) {
        if (u.builtin == GlShaderLibrary::LODFade) glUniform1f(u.location, d ? d->lodFade : 1.0f);
        if (u.builtin == GlShaderLibrary::BoundsCenter && d)
          glUniform3f(u.location, d->boundsCenter.x, d->boundsCenter.y, d->boundsCenter.z);
        continue;
      }
      bool sampler = u.type == GL_SAMPLER_2D || u.type == GL_SAMPLER_CUBE;
      // Samplers are not skipped, because texture units are shared by all programs and a texture
      // may have a new version.
      if (same && !sampler) continue;
      const ShaderPropertyValue* v = block ? block->Find(u.propertyId) : nullptr;
      if (!v) v = material.properties().Find(u.propertyId);
      if (!v) v = Shader::globals().Find(u.propertyId);
      if (sampler) {
        bool cube = u.type == GL_SAMPLER_CUBE;
        // The white pixel is a 2D texture and cannot stand in for a cube map, so an unset cube
        // sampler gets 0.
        GLuint tex = cube ? 0 : _whiteTexture;
        if (mainTexOverride && u.propertyId == mainTexId) {
          tex = *mainTexOverride;
        } else if (auto* t = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr; t && *t) {
          auto* rt = dynamic_cast<RenderTexture*>(t->get());
          bool isCube = rt && rt->dimension() == TextureDimension::Cube;
          if (isCube == cube) tex = TextureFor(**t);  // a sampler of the other kind stays unbound
        }
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, tex);
        glUniform1i(u.location, unit);
        ++unit;
        continue;
      }
      if (!v) {
        // Unset values read as zero, not as what the program's previous user left.
        SetZero(u);
        continue;
      }
      SetValue(u, *v);
    }
    glActiveTexture(GL_TEXTURE0);
    // Buffer bindings are context state that other programs and kernels change too, so they are
    // set for each draw. A missing buffer unbinds the slot instead of leaving the previous user's
    // data there.
    for (const GlProgram::Buffer& b : p.buffers) {
      const ShaderPropertyValue* v = block ? block->Find(b.propertyId) : nullptr;
      if (!v) v = material.properties().Find(b.propertyId);
      if (!v) v = Shader::globals().Find(b.propertyId);
      auto* buffer = v ? std::get_if<std::shared_ptr<GraphicsBuffer>>(v) : nullptr;
      glBindBufferBase(GL_SHADER_STORAGE_BUFFER, b.binding, buffer && *buffer ? StorageFor(**buffer) : 0);
    }
  }

  // Uploads when the CPU-side version differs from the stored one. What a kernel wrote on the GPU
  // therefore stays until that version moves, and is then overwritten as a whole.
  GLuint StorageFor(const GraphicsBuffer& buffer) {
    GpuBuffer& g = _buffers[buffer.id()];
    if (!g.buffer) glGenBuffers(1, &g.buffer);
    if (g.version != buffer.version()) {
      glBindBuffer(GL_SHADER_STORAGE_BUFFER, g.buffer);
      glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(buffer.bytes().size()), buffer.bytes().data(),
                   GL_STATIC_DRAW);
      g.version = buffer.version();
    }
    return g.buffer;
  }

  static void SetZero(const GlProgram::Uniform& u) {
    static const float zeros[4 * 1023] = {};  // the largest array: 1023 vectors
    GLsizei n = std::min<GLsizei>(u.size, 1023);
    switch (u.type) {
      case GL_FLOAT: glUniform1fv(u.location, n, zeros); break;
      case GL_FLOAT_VEC2: glUniform2fv(u.location, n, zeros); break;
      case GL_FLOAT_VEC3: glUniform3fv(u.location, n, zeros); break;
      case GL_FLOAT_VEC4: glUniform4fv(u.location, n, zeros); break;
      // A matrix takes 16 floats, so 255 of them use 4080 of the 4092 zeros; 256 would read past
      // the end.
      case GL_FLOAT_MAT4: glUniformMatrix4fv(u.location, std::min<GLsizei>(n, 255), GL_FALSE, zeros); break;
      case GL_INT:
      case GL_BOOL: glUniform1i(u.location, 0); break;
      default: break;
    }
  }

  // The uniform's type decides what is sent, and the stored value is converted where that makes
  // sense. A value of an unrelated kind counts as 0 for scalars.
  static void SetValue(const GlProgram::Uniform& u, const ShaderPropertyValue& v) {
    auto asFloat = [&]() -> float {
      if (auto* f = std::get_if<float>(&v)) return *f;
      if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
      return 0.0f;
    };
    switch (u.type) {
      case GL_FLOAT:
        if (auto* arr = std::get_if<std::vector<float>>(&v)) {
          // Sends no more than the shader declares or the array holds: 10 values for a uniform of
          // 4 send 4, and 2 values leave the last two elements as they were.
          glUniform1fv(u.location, std::min<GLsizei>(u.size, static_cast<GLsizei>(arr->size())), arr->data());
        } else {
          glUniform1f(u.location, asFloat());
        }
        break;
      case GL_INT:
      case GL_BOOL: glUniform1i(u.location, static_cast<GLint>(asFloat())); break;
      case GL_FLOAT_VEC2:
      case GL_FLOAT_VEC3:
      case GL_FLOAT_VEC4: {
        if (auto* arr = std::get_if<std::vector<Vector4>>(&v)) {
          if (u.type == GL_FLOAT_VEC4)
            glUniform4fv(u.location, std::min<GLsizei>(u.size, static_cast<GLsizei>(arr->size())), &(*arr)[0].x);
          break;
        }
        // A scalar on a vector uniform fills x alone: 0.5 arrives as (0.5, 0, 0, 0).
        Vector4 x = std::holds_alternative<Vector4>(v) ? std::get<Vector4>(v) : Vector4(asFloat(), 0, 0, 0);
        if (u.type == GL_FLOAT_VEC2) glUniform2f(u.location, x.x, x.y);
        else if (u.type == GL_FLOAT_VEC3) glUniform3f(u.location, x.x, x.y, x.z);
        else glUniform4f(u.location, x.x, x.y, x.z, x.w);
        break;
      }
      case GL_FLOAT_MAT4:
        if (auto* m = std::get_if<Matrix4x4>(&v)) glUniformMatrix4fv(u.location, 1, GL_FALSE, &m->m00);
        break;
      default: break;
    }
  }

  // Draws one item, or nothing if the material, mesh, program or index range is missing. The
  // program must be in use before ApplyUniforms, since glUniform calls act on the current one.
  void Draw(const DrawItem& d) {
    if (!d.material || !d.mesh) return;
    // Indirect draws take the non-instanced variant, as the matrix stream is not filled for them.
    // PreparePrograms has to make the same choice.
    const GlProgram& p = _shaders.Get(d.material->shaderName(), d.material->keywords(), Shader::globalKeywords(),
                                      d.instanced && !d.indirectArgs);
    if (!p.program) return;
    SubMeshDescriptor sub = d.mesh->GetSubMesh(d.subMesh);
    if (sub.indexCount <= 0) return;
    GpuMesh& m = MeshFor(d.mesh);
    glUseProgram(p.program);
    ApplyState(p.state);
    BindObject(d);
    ApplyUniforms(p, *d.material, d.block, &d, nullptr);
    glBindVertexArray(m.vao);
    GLenum mode = sub.topology == MeshTopology::Points  ? GL_POINTS
                  : sub.topology == MeshTopology::Lines ? GL_LINES
                                                        : GL_TRIANGLES;
    // The item may narrow the submesh but not leave it. In a submesh covering indices 100 to 399,
    // start 200 with count 50 is used; start 350 with count 100 would end at 450, so the whole
    // submesh is drawn.
    if (d.indexCount > 0 && d.indexStart >= sub.indexStart && d.indexStart + d.indexCount <= sub.indexStart + sub.indexCount) {
      sub.indexStart = d.indexStart;
      sub.indexCount = d.indexCount;
    }
    // With an element buffer bound, GL takes this pointer as a byte offset: index 300 becomes
    // 1200.
    auto offset = reinterpret_cast<void*>(static_cast<std::uintptr_t>(sub.indexStart) * sizeof(std::uint32_t));
    if (!d.instanced) {
      glDrawElementsBaseVertex(mode, sub.indexCount, GL_UNSIGNED_INT, offset, sub.baseVertex);
    } else if (d.indirectArgs) {
      std::uint32_t args[5] = {0, 0, 0, 0, 0};
      std::memcpy(args, d.indirectArgs->bytes().data() + d.argsOffset, sizeof(args));
      // Ranges past the index buffer are clipped rather than read out of bounds.
      std::uint64_t total = d.mesh->indexBuffer().size();
      if (args[2] >= total || args[1] == 0) return;
      // The words are index count, instance count, first index and base vertex. With 900 indices,
      // a first index of 500 and a count of 600 is cut to 400.
      std::uint32_t count = static_cast<std::uint32_t>(std::min<std::uint64_t>(args[0], total - args[2]));
      glDrawElementsInstancedBaseVertex(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(static_cast<std::uintptr_t>(args[2]) * 4),
                                        static_cast<GLsizei>(args[1]), static_cast<GLint>(args[3]));
    } else {
      glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
      // Growing reallocates under the same buffer name, so the vertex arrays MeshFor set up keep
      // pointing at the right buffer. The capacity does not shrink again.
      if (d.instances.size() > _instanceCapacity) {
        _instanceCapacity = d.instances.size();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(Matrix4x4)), nullptr,
                     GL_STREAM_DRAW);
      }
      // Each batch writes from the start of the buffer; earlier draws are unaffected, as GL keeps
      // uploads and draws in order.
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(d.instances.size() * sizeof(Matrix4x4)),
                      d.instances.data());
      glDrawElementsInstancedBaseVertex(mode, sub.indexCount, GL_UNSIGNED_INT, offset,
                                        static_cast<GLsizei>(d.instances.size()), sub.baseVertex);
    }
  }

  // A display pass left out still makes the programs it would draw with, so a shader's error
  // is logged in the frame that would have drawn it.
  void PreparePrograms(const CameraPass& pass, std::span<const DrawItem> draws) {
    if (pass.clearFlags == CameraClearFlags::Skybox && pass.skybox)
      _shaders.Get(pass.skybox->shaderName(), pass.skybox->keywords(), Shader::globalKeywords(), false);
    // Asks for the same variant as Draw would, otherwise errors would be logged for a program that
    // is not the one used later.
    for (const DrawItem& d : draws)
      if (d.material && d.mesh)
        _shaders.Get(d.material->shaderName(), d.material->keywords(), Shader::globalKeywords(),
                     d.instanced && !d.indirectArgs);
  }

  // A triangle over the whole viewport; the vertex shader makes it from gl_VertexID.
  void DrawFullScreen(Material& material, const GLuint* mainTex, bool sky) {
    const GlProgram& p = _shaders.Get(material.shaderName(), material.keywords(), Shader::globalKeywords(), false);
    if (!p.program) return;
    glUseProgram(p.program);
    // A copy, so the shared program's own state is not changed. The sky keeps its depth test while
    // other full-screen draws cover everything; neither writes depth, so a sky drawn first cannot
    // hide the objects after it.
    GlRenderState state = p.state;
    if (!sky) state.zTest = false;
    state.zWrite = false;
    ApplyState(state);
    DrawItem none;
    BindObject(none);
    ApplyUniforms(p, material, nullptr, nullptr, mainTex);
    // The core profile refuses to draw without a vertex array bound, even when no attribute is
    // read.
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The next draw must send its uniforms again and not build on what this one set.
    _lastStateKey = {};
  }

  // Resolves, then stretches the main display over the given size with linear filtering. It leaves
  // fbo bound for drawing; in a host's context Present puts the host's binding back.
  void BlitDisplayTo(GLuint fbo, int width, int height) {
    Resolve(_display);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _display.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(0, 0, _display.width, _display.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  }

  // Drops GPU copies of meshes that died and of renderers not drawn for a while.
  void Purge() {
    for (auto it = _meshes.begin(); it != _meshes.end();)
      if (it->second.owner.expired()) DeleteMesh(it->second), it = _meshes.erase(it);
      else ++it;
    // Present calls this every 120 frames, so an unused buffer goes 241 to 360 frames after its
    // last draw. BindObject simply makes a new one if the renderer returns. Textures and storage
    // buffers are not handled here; they leave through the Forget calls.
    for (auto it = _objects.begin(); it != _objects.end();)
      if (_frame - it->second.lastFrame > 240) glDeleteBuffers(1, &it->second.ubo), it = _objects.erase(it);
      else ++it;
  }

  std::unique_ptr<GlContext> _context;
  GlShaderLibrary _shaders;
  DeviceRequest _request;
  Target _display;
  std::map<int, Target> _extra;  // displays after the first
  Target _hostTarget;
  // Keyed by texture id. TargetFor adds entries; ReleaseRenderTexture and ForgetTexture remove
  // them.
  std::unordered_map<std::uint64_t, Target> _targets;
  std::unordered_map<std::uint64_t, GpuTexture> _textures;
  std::unordered_map<const Mesh*, GpuMesh> _meshes;
  std::unordered_map<std::uint64_t, GpuBuffer> _buffers;
  std::unordered_map<int, GpuObject> _objects;
  GLuint _cameraUbo = 0, _scratchObjectUbo = 0, _instanceVbo = 0, _whiteTexture = 0, _emptyVao = 0;
  std::size_t _instanceCapacity = 0;
  GLint _hostDrawBinding = 0, _hostReadBinding = 0;  // the host's, kept across the frame
  GLuint _timerQueries[2] = {0, 0};
  int _samples = 0;  // per display pixel; 0: single-sampled
  bool _queryRunning = false;
  double _gpuFrameTimeMs = 0;
  // Raised in Present. Its parity picks the timer query, and objects are stamped with it for
  // Purge.
  std::uint64_t _frame = 0;
  StateKey _lastStateKey;
  std::unique_ptr<ComputeDevice> _compute;  // last: its GL objects go before the context
};

}  // namespace

// Returns null with reason set when no usable context can be made; otherwise the device takes over
// the context.
std::unique_ptr<RenderDevice> CreateGlDevice(const DeviceRequest& request, std::string& reason) {
  auto context = GlContext::Create(request, reason);
  if (!context) return nullptr;
  return std::make_unique<GlDevice>(std::move(context), request);
}

}  // namespace engine
