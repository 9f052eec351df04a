#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class ComputeDevice;
class GraphicsBuffer;
class Material;
class Mesh;
class RenderTexture;
class ShaderPropertySheet;
class Texture;

// What every draw of one camera pass shares: target, view and environment.
struct CameraPass {
  std::string cameraName;
  RenderTexture* target = nullptr;  // none: the display
  int display = 0;                  // which display when there is no target
  int cubeFace = -1;                // 0..5 (+x, -x, +y, -y, +z, -z) of a cube target
  int targetWidth = 0;
  int targetHeight = 0;
  Rect viewport;  // pixels, bottom-left origin
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color clearColor;
  Matrix4x4 view;        // world to camera (camera looks down -z)
  Matrix4x4 projection;  // GL clip space
  Vector3 cameraPosition;
  bool orthographic = false;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Environment.
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor;
  float fogDensity = 0.0f;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
  SphericalHarmonicsL2 ambient;
  bool hasSun = false;
  Vector3 sunDirection = Vector3(0, -1, 0);  // the way the light travels
  Color sunColor;                            // colour times intensity
  std::shared_ptr<Material> skybox;
  float time = 0.0f;
};

// One draw: a sub-mesh with a material, from a renderer or an instanced call.
struct DrawItem {
  int rendererId = 0;  // the renderer's instance id; 0 for draws made through Graphics
  std::string_view objectName;  // valid while the pass is drawn
  std::shared_ptr<Mesh> mesh;
  int subMesh = 0;
  // A run of the sub-mesh's indices (a chunk in view) instead of the whole; count 0: all.
  int indexStart = 0;
  int indexCount = 0;
  Material* material = nullptr;
  const ShaderPropertySheet* block = nullptr;
  Matrix4x4 localToWorld = Matrix4x4::identity();
  // Changes whenever the renderer's world pose changes; devices push the matrix only then.
  std::uint64_t transformVersion = 0;
  int queue = 2000;
  float lodFade = 1.0f;
  // Instanced draws: the matrices, or an indirect args buffer (five uints at argsOffset bytes).
  std::span<const Matrix4x4> instances;
  // The matrices of renderers the pipeline drew as one instanced batch (instances shows them).
  std::shared_ptr<const std::vector<Matrix4x4>> batch;
  const GraphicsBuffer* indirectArgs = nullptr;
  int argsOffset = 0;
  bool instanced = false;
  Vector3 boundsCenter;
};

// A device turns passes and draws into pixels (GL) or a record (null). Scene
// state reaches it only through these calls.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual const char* name() const = 0;
  // False for the null device: its pixels are all black.
  virtual bool drawsPixels() const = 0;

  virtual void RenderPass(const CameraPass& pass, std::span<const DrawItem> draws) = 0;
  virtual bool CreateRenderTexture(RenderTexture& texture) = 0;
  virtual void ReleaseRenderTexture(RenderTexture& texture) = 0;
  // Source none: the display. Destination none: the display. Without a material a plain copy.
  virtual void Blit(Texture* source, RenderTexture* destination, Material* material) = 0;
  // The colour buffer of the texture (or the display) as RGBA bytes, bottom row first.
  virtual bool ReadPixels(RenderTexture* source, std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

  // The display's size (the offscreen frame, the window or the host's framebuffer).
  virtual void SetDisplaySize(int width, int height) = 0;
  virtual int displayWidth() const = 0;
  virtual int displayHeight() const = 0;
  // Displays after the first (the external display): each has its own render size. A size
  // of 0 removes it; a display without a size draws nothing and reads as missing.
  virtual void SetExtraDisplaySize(int /*display*/, int /*width*/, int /*height*/) {}
  int displayWidth(int display) const { return display == 0 ? displayWidth() : extraDisplayWidth(display); }
  int displayHeight(int display) const { return display == 0 ? displayHeight() : extraDisplayHeight(display); }
  virtual int extraDisplayWidth(int /*display*/) const { return 0; }
  virtual int extraDisplayHeight(int /*display*/) const { return 0; }
  // The display's colour buffer as RGBA bytes, bottom row first; false when there is no such display.
  virtual bool ReadDisplayPixels(int display, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    return display == 0 && ReadPixels(nullptr, rgba, width, height);
  }
  static constexpr int MaxDisplays = 8;

  // Before the frame's cameras: the display starts opaque black, as a screen no camera draws on.
  virtual void BeginFrame() {}
  // After every camera of the frame: show the display (window swap, host framebuffer).
  virtual void Present() = 0;

  // Off for a frame nobody will look at: passes and copies onto the displays are left out, so
  // the displays keep the last drawn picture, and BeginFrame and Present leave the displays
  // alone (the GPU frame time stays the last drawn frame's). Everything else is as in any
  // frame: render textures, compute, read-backs, and the scene side of each display pass.
  void SetDrawsDisplays(bool draws) { _drawsDisplays = draws; }
  bool drawsDisplays() const { return _drawsDisplays; }
  // Waits until the device has finished every command given so far (benchmarks, read-backs).
  virtual void Finish() {}
  // Milliseconds the GPU spent on the last frame whose time is known; 0 when not measured.
  virtual double gpuFrameTimeMs() const { return 0; }

  // Compute kernels and buffer read-backs on the GPU; none: kernels run on the CPU reference.
  virtual ComputeDevice* compute() { return nullptr; }
  // A render texture's level 0 as four floats per texel (r, g, b, a), bottom row first, and
  // back (mips follow when the texture has automatic ones). Read gives zeros when the device
  // keeps no texels for it.
  virtual bool ReadTexels(RenderTexture& texture, std::vector<float>& rgba) = 0;
  virtual void WriteTexels(RenderTexture& texture, std::span<const float> rgba) = 0;

  // The scene object died: drop what the device keeps for it.
  virtual void ForgetTexture(std::uint64_t id) = 0;
  virtual void ForgetBuffer(std::uint64_t id) = 0;

 private:
  bool _drawsDisplays = true;
};

}  // namespace engine
